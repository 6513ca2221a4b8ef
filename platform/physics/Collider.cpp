/*
 * Holds a collision volume's shape, size, centre and trigger flag, and keeps the physics world in
 * step with them. Each setter stores the new value before notifying the world, because the world
 * is handed only the collider itself. Without both a world and a volume, changes are just stored
 * until OnEnable passes the collider over. The sphere, box and capsule types pack their sizes into
 * one shared vector.
 */
#include "platform/physics/Collider.h"

#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace gw {
namespace {

uint64_t g_nextSerial = 1;

// A negative size is a content or code fault; it is named and treated as zero.
float NonNegative(const Collider& collider, const char* what, float value) {
    // NaN fails this comparison too, so it is logged and becomes zero just as -0.5 does.
    if (value >= 0.0f) {
        return value;
    }
    Log::Error(std::string("collider ") + what + " " + std::to_string(value) + " is negative" +
               (collider.IsDestroying() ? "" : "; using 0"));
    return 0.0f;
}

}  // namespace

Collider::Collider(Shape shape, Vec3 dimensions)
    : shape_(shape), dimensions_(dimensions), serial_(g_nextSerial++) {}

Collider::~Collider() {
    // The volume is kept through disabling, so a collider that was disabled earlier still has one
    // to give back here.
    if (world_ && volume_) {
        world_->ReleaseVolume(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) {
        return;
    }
    trigger_ = trigger;
    if (world_ && volume_) {
        world_->VolumeChanged(*this);
    }
}

void Collider::SetCenter(Vec3 center) {
    if (center_ == center) {
        return;
    }
    center_ = center;
    if (world_ && volume_) {
        world_->VolumeChanged(*this);
    }
}

void Collider::SetDimensions(Vec3 dimensions) {
    if (dimensions_ == dimensions) {
        return;
    }
    dimensions_ = dimensions;
    if (world_ && volume_) {
        world_->VolumeChanged(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    return PhysicsWorld::BodyOf(volume_);
}

bool Collider::InWorld() const {
    return PhysicsWorld::IsInWorld(volume_);
}

void Collider::OnEnable() {
    // A collider that already has a world returns to it, even if another is current by now.
    PhysicsWorld* world = world_ ? world_ : PhysicsWorld::CurrentOrNull();
    if (world) {
        world->AddVolume(*this);
    }
}

void Collider::OnDisable() {
    if (world_ && volume_) {
        world_->RemoveVolume(*this);
    }
}

SphereCollider::SphereCollider(float radius) : Collider(Shape::Sphere, Vec3(radius, 0.0f, 0.0f)) {
    // The base stored the raw radius; this replaces a negative one with zero, while a valid one
    // compares equal and changes nothing.
    SetRadius(radius);
}

void SphereCollider::SetRadius(float radius) {
    SetDimensions(Vec3(NonNegative(*this, "radius", radius), 0.0f, 0.0f));
}

BoxCollider::BoxCollider(Vec3 size) : Collider(Shape::Box, size) {
    SetSize(size);
}

void BoxCollider::SetSize(Vec3 size) {
    SetDimensions(Vec3(NonNegative(*this, "box width", size.x),
                       NonNegative(*this, "box height", size.y),
                       NonNegative(*this, "box depth", size.z)));
}

CapsuleCollider::CapsuleCollider(float radius, float height)
    : Collider(Shape::Capsule, Vec3(radius, height, 0.0f)) {
    SetDimensions(Vec3(NonNegative(*this, "capsule radius", radius),
                       NonNegative(*this, "capsule height", height), 0.0f));
}

void CapsuleCollider::SetRadius(float radius) {
    // The whole vector is replaced, so the current height has to be passed along.
    SetDimensions(Vec3(NonNegative(*this, "capsule radius", radius), Height(), 0.0f));
}

void CapsuleCollider::SetHeight(float height) {
    SetDimensions(Vec3(Radius(), NonNegative(*this, "capsule height", height), 0.0f));
}

}  // namespace gw
