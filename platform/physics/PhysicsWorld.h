#pragma once
// The physics world: steps the bodies, keeps volumes and transforms in step with each other
// and reports trigger overlaps to components. Bullet runs underneath; nothing of it shows
// here.
//
// A physics step (Step(), called by the runtime after every component's OnStep):
//   transforms moved since the last step teleport their bodies and volumes, pending
//   MovePosition calls and velocities are applied → the world advances by dt → dynamic
//   bodies move their objects → trigger overlaps are collected and told to the components of
//   both objects: every enter (the first step of an overlap), then every stay (each step of
//   it, the first included), each list in creation order of the volumes.
// A handler may disable, deactivate or destroy anything: reports for a volume that has left
// the world since the step are dropped.
//
// Usage:
//   Runtime runtime;
//   PhysicsWorld world;              // becomes PhysicsWorld::Current()
//   runtime.SetPhysics(&world);
//   world.Layers().SetName(8, "Enemy");

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/math/Vector.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/runtime/Runtime.h"

namespace gw {

class Collider;
class Rigidbody;
struct PhysicsVolume;

// Who keeps dynamic bodies apart. Bullet: its contact solver. Grid: our own crowd grid
// (CrowdGrid.h); dynamic bodies then sit in Bullet as kinematic bodies, still seen by
// ray casts, overlap queries and triggers, and kinematic bodies and fixed solid volumes
// push them. Far cheaper for a crowd of thousands.
enum class CrowdMode { Bullet, Grid };

struct PhysicsSettings {
    // Contact solver passes per step. Dense crowds need many: with fewer than about 20 a
    // crowd of thousands pressing on one point starts to stack bodies into each other.
    int solverIterations = 20;
    CrowdMode crowd = CrowdMode::Bullet;
};

// Counts since the world was made, for tests and benchmarks.
struct PhysicsStats {
    int64_t steps = 0;
    int64_t triggerEnters = 0;  // overlap pairs reported as entered
    int64_t triggerStays = 0;   // overlap pairs reported as staying (enters included)
};

class PhysicsWorld final : public PhysicsStepper {
  public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The newest world still alive.
    static PhysicsWorld& Current();
    static PhysicsWorld* CurrentOrNull();

    void Step(float dt) override;

    CrowdMode Crowd() const;
    // Takes effect at once: every body in the world is rebuilt for the new mode.
    void SetCrowd(CrowdMode mode);

    PhysicsLayers& Layers() { return layers_; }
    const PhysicsLayers& Layers() const { return layers_; }
    const PhysicsStats& Stats() const { return stats_; }
    // Volumes now in the world.
    size_t VolumeCount() const;
    // What the world holds, in and out of it: colliders' volumes, Bullet's collision
    // objects, and the shapes they share. A loaded scene always makes the same, so a count
    // that grows over scene loads is a leak.
    struct Holdings {
        size_t volumes = 0;
        size_t collisionObjects = 0;
        size_t shapes = 0;
    };
    Holdings Held() const;

    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggers triggers) const;
    int OverlapSphere(Vec3 centre, float radius, std::span<Collider*> results, uint32_t layerMask,
                      QueryTriggers triggers) const;

  private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    // Called by the components.
    void AddVolume(Collider& collider);
    void RemoveVolume(Collider& collider);
    void ReleaseVolume(Collider& collider);
    void VolumeChanged(Collider& collider);  // trigger flag, centre or size
    void BodyChanged(Rigidbody& body);       // enabled, disabled, kinematic or mass
    void TeleportBody(Rigidbody& body);
    // The world a body belongs to: its volume's, or the current one.
    static PhysicsWorld* WorldOf(const Rigidbody& body);
    // Unlinks a body that is going away without a disable callback.
    static void ForgetBody(Rigidbody& body);
    static Rigidbody* BodyOf(const PhysicsVolume* volume);
    static bool IsInWorld(const PhysicsVolume* volume);
    // The object's first rigid body, when it is free to carry this volume.
    static Rigidbody* FindBody(const PhysicsVolume& volume);
    void Reinsert(PhysicsVolume& volume);
    // Volumes of one object never touch each other (no push, no reports).
    void IgnoreSiblings(PhysicsVolume& volume, bool ignore);
    void RebuildShape(PhysicsVolume& volume, Vec3 dims);
    // The crowd grid's side of the step (PhysicsWorld.cpp, "the crowd grid").
    bool AddToCrowd(PhysicsVolume& volume, Vec3 position, Quat rotation, float dt);
    void TakeFromCrowd(PhysicsVolume& volume);

    PhysicsLayers layers_;
    PhysicsStats stats_;
    std::unique_ptr<Impl> impl_;
    PhysicsWorld* previous_;
};

}  // namespace gw
