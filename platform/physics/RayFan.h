#pragma once
// Many rays from one origin with one length and one layer mask (a sight fan), each answered
// exactly as Physics::Raycast answers it, for a fraction of the cost: the volumes the fan can
// reach are gathered from the broadphase once, and every ray then tests only those. A fan
// with nothing within reach costs one broadphase walk, however many rays it has.
//
// Rules of use:
// - Cast only between Begin and the next change to the physics world (a step, a volume
//   enabled, moved or resized): the gathered volumes are the world as Begin saw it.
// - Keep one fan per caster: its candidate list is a fixed buffer, so a warm fan allocates
//   nothing. A fan that reaches more volumes than the buffer holds answers every ray through
//   Physics::Raycast instead, with the same results.
//
// Usage:
//   RayFan fan;                                    // a member of the caster
//   fan.Begin(origin, viewDistance, enemyMask);    // once per fan
//   for (Vec3 direction : directions) {
//       RaycastHit hit;
//       if (fan.Cast(direction, hit)) { ... }      // as Physics::Raycast(origin, direction, ...)
//   }

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/physics/Physics.h"

class btCollisionObject;

namespace gw {

class PhysicsWorld;

class RayFan {
  public:
    // More volumes than a battle's crowd keeps within a sight fan's reach.
    static constexpr size_t kCapacity = 256;

    // Gathers the volumes on `layerMask` that rays from `origin` no longer than `maxDistance`
    // could hit, in the current world. Returns false when there are none: every ray misses.
    bool Begin(Vec3 origin, float maxDistance, uint32_t layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest volume along `direction` (need not be unit length) within the fan's length,
    // as Physics::Raycast(origin, direction, hit, maxDistance, layerMask, triggers) finds it.
    bool Cast(Vec3 direction, RaycastHit& hit) const;

    // Volumes gathered by the last Begin (0 when it overflowed to plain casts).
    size_t CandidateCount() const { return overflowed_ ? 0 : count_; }

  private:
    const PhysicsWorld* world_ = nullptr;
    Vec3 origin_{0.0f};
    float maxDistance_ = 0.0f;
    uint32_t layerMask_ = 0;
    QueryTriggers triggers_ = QueryTriggers::Collide;
    bool overflowed_ = false;
    size_t count_ = 0;
    // Each gathered volume with its broadphase box, side by side so a ray's tests read
    // one contiguous list.
    struct Candidate {
        const btCollisionObject* object;
        float lo[3];
        float hi[3];
    };
    std::array<Candidate, kCapacity> candidates_{};
};

}  // namespace gw
