#pragma once
// A rigid body: moves the first enabled Collider of its object.
//
// Rules of use:
// - Dynamic (the default): pushed by contacts, never tips over and never leaves its height:
//   it moves only in x and z, has no gravity, friction or bounce, and never sleeps. Each
//   physics step it moves by its velocity; MovePosition(p) makes it head for p within the
//   coming step (other bodies still push it). After the step its object's position follows
//   the body; the object's rotation is the game's own.
// - Kinematic: goes where MovePosition or its transform puts it and pushes dynamic bodies
//   out of the way, but nothing pushes it.
// - Moving the object's transform (or a parent's) teleports the body at the start of the
//   next step; SetPosition teleports it at once, so ray casts and overlap queries later in
//   the same frame see it there.
//
// Usage:
//   auto& rb = enemy.AddComponent<Rigidbody>();
//   rb.MovePosition(rb.Position() + step);   // each OnStep
//   rb.SetVelocity(vec3::zero);              // pushes never carry over to the next step

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"

namespace gw {

class PhysicsWorld;
struct PhysicsVolume;

class Rigidbody final : public Component {
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    float Mass() const { return mass_; }
    // Only how hard bodies push one another matters: a heavier body gives way less.
    void SetMass(float mass);

    // World units per second. For a dynamic body this is the velocity after the last step
    // (what contacts left of it), or the value set since.
    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 velocity);

    // Heads for `position` in the next physics step (the last call before it counts).
    void MovePosition(Vec3 position);
    // The object's world position.
    Vec3 Position() const;
    // Teleports object and body now.
    void SetPosition(Vec3 position);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    bool kinematic_ = false;
    float mass_ = 1.0f;
    Vec3 velocity_{0.0f};
    Vec3 moveTarget_{0.0f};
    bool hasMove_ = false;
    PhysicsVolume* carrier_ = nullptr;  // the volume that carries this body in the world
};

}  // namespace gw
