#pragma once
// Queries of the current physics world: ray casts and overlap-sphere tests.
//
// Rules of use:
// - Queries see the world as it was left by the last physics step, plus volumes enabled,
//   resized or teleported (Rigidbody::SetPosition) since. A transform moved since the last
//   step is not seen until the next one.
// - Trigger volumes are hit by default; pass QueryTriggers::Ignore for solid volumes only.
//   (Sight rays use the enemy mask, on which only the enemies' solid bodies sit.)
// - The pointers in the results are valid until the end of the frame; keep a Handle to
//   hold on to anything longer.
//
// Usage:
//   RaycastHit hit;
//   if (Physics::Raycast(origin, direction, hit, 5.0f, enemyMask)) { ... hit.point ... }
//   std::array<Collider*, 10> found;
//   int n = Physics::OverlapSphere(centre, 2.0f, found, enemyMask);

#include <cstdint>
#include <span>

#include "platform/math/Vector.h"
#include "platform/physics/PhysicsLayers.h"

namespace gw {

class Collider;
class GameObject;
class Transform;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;  // from the ray's origin to `point`
    Collider* collider = nullptr;

    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics {
  public:
    // The nearest volume on `layerMask` along the ray within `maxDistance`. The direction
    // need not be unit length; a zero direction hits nothing.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                        uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);

    // The volumes on `layerMask` that overlap the sphere, each once, at most results.size()
    // of them (the first found); returns how many were written.
    static int OverlapSphere(Vec3 centre, float radius, std::span<Collider*> results,
                             uint32_t layerMask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace gw
