#pragma once
// Bullet's side of the physics world, for this module's own query helpers (RayFan), which
// walk the broadphase directly. Not for game code: nothing outside platform/physics sees
// Bullet, and this header is not part of the module's interface.

#include <cstdint>

class btCollisionObject;
class btCollisionWorld;

namespace gw {

class Collider;
class PhysicsWorld;

btCollisionWorld& BulletWorldOf(const PhysicsWorld& world);
// The collider whose volume `object` is; null for Bullet objects that are not volumes.
Collider* ColliderOfBulletObject(const btCollisionObject& object);
// The same test Physics::Raycast and OverlapSphere apply to every volume they meet.
bool QueryAcceptsObject(const btCollisionObject& object, uint32_t layerMask, bool triggers);

}  // namespace gw
