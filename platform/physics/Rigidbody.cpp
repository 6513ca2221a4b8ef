#include "platform/physics/Rigidbody.h"

#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace gw {

Rigidbody::~Rigidbody() {
    // The disable callback normally let go of the volume; this covers a world torn down in
    // an unusual order.
    if (carrier_) {
        PhysicsWorld::ForgetBody(*this);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) {
        return;
    }
    kinematic_ = kinematic;
    if (PhysicsWorld* world = carrier_ ? PhysicsWorld::WorldOf(*this) : nullptr) {
        world->BodyChanged(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0.0f)) {
        Log::Error("rigid body mass " + std::to_string(mass) + " must be above 0; keeping " +
                   std::to_string(mass_));
        return;
    }
    if (mass_ == mass) {
        return;
    }
    mass_ = mass;
    if (PhysicsWorld* world = carrier_ ? PhysicsWorld::WorldOf(*this) : nullptr) {
        world->BodyChanged(*this);
    }
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    velocity_ = velocity;
}

void Rigidbody::MovePosition(Vec3 position) {
    moveTarget_ = position;
    hasMove_ = true;
}

Vec3 Rigidbody::Position() const {
    return transform().Position();
}

void Rigidbody::SetPosition(Vec3 position) {
    transform().SetPosition(position);
    if (PhysicsWorld* world = carrier_ ? PhysicsWorld::WorldOf(*this) : nullptr) {
        world->TeleportBody(*this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::WorldOf(*this)) {
        world->BodyChanged(*this);
    }
}

void Rigidbody::OnDisable() {
    // When the whole object goes (inactive or destroyed) its volumes leave the world
    // anyway; rebuilding them as bodiless volumes first would only waste work.
    if (!carrier_ || !gameObject().ActiveInHierarchy() || gameObject().IsDestroying()) {
        return;
    }
    if (PhysicsWorld* world = PhysicsWorld::WorldOf(*this)) {
        world->BodyChanged(*this);
    }
}

}  // namespace gw
