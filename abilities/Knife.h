#pragma once
// A thrown knife: a member of the projectile family that flies straight, hurts the first
// enemy it touches with a knock-back and vanishes. KnivesBuff keeps a pool of them and
// throws them in bursts.
//
// Usage:
//   knife.Spawn(from, LookRotation(target - centre), 25, 14.0f, 0.75f, 4.0f, 0.1f);

#include "platform/animation/ParticleSystem.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Entity.h"
#include "weapons/Bullet.h"

namespace gw {

class Knife : public Bullet {
  public:
    float repelModif = 0.0f;       // speed factor of the recoil it gives
    float repelTime = 0.0f;        // seconds
    Handle<ParticleSystem> trail;  // optional: a streak behind the blade while it flies

    void Spawn(Vec3 position, Quat rotationToTarget, int32_t damageValue, float speedValue,
               float timeALiveValue, float repelModifValue, float repelTimeValue);
    void ChangeScale(Vec3 newScale);

  protected:
    void Contact(Enemy& enemy) override;
};

}  // namespace gw
