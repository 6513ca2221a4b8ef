#pragma once
// The companion drone of the little buddy ability: it trails the character by critically
// damped smoothing (0.7 s, velocity kept from step to step), turns its body towards where
// it is heading, spins its two blades against each other at 360 °/s, and fires its own
// LittleBuddyGun from the companion's bullet pool when the ability tells it to.
//
// Usage:
//   buddy.Show();                       // first card: on the character, pool readied
//   buddy.FireToTarget(enemyPoint, 50);
//   buddy.Hide();                       // the ability's reset

#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "weapons/Gun.h"
#include "weapons/PoolBullets.h"

namespace gw {

class LittleBuddy : public Component {
  public:
    Handle<PoolBullets> poolBullets;  // the armory's pools
    Handle<Gun> gun;                  // a LittleBuddyGun
    float smoothTime = 0.7f;          // seconds
    Handle<GameObject> rotator;       // the body that turns towards the heading
    Handle<GameObject> gunTransform;  // turns towards the target
    Handle<GameObject> leftBlade;
    Handle<GameObject> rightBlade;
    float rotationSpeed = 8.0f;  // fraction per second
    float speedBlades = 360.0f;  // degrees per second
    Vec3 velocity{0.0f};

    void FireToTarget(Vec3 targetPosition, int32_t damage);
    void Show();
    void Hide();

    void OnStep() override;

  private:
    void MoveToPlayer(Vec3 playerPosition);
    void RotationToMoveVector(Vec3 playerPosition);
    void RotationGunToTarget(Vec3 targetPosition);
    void RotateBlades();
};

}  // namespace gw
