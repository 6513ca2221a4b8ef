#pragma once
// One burning spot of the fire boots' trail. Spawn() lays it (or moves it, when the pool
// hands out a spot still burning) and it burns for `maxTimeALive` seconds; every enemy that
// walks in gets a burn of its own with the spot's tick damage.
//
// Usage:
//   trail.InitTrail(65, 5.0f);       // each level-up, burning spots included
//   trail.Spawn(characterPosition);

#include <cstdint>
#include <memory>

#include "abilities/BurnPool.h"
#include "enemies/Debuff.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class Trail : public Component {
  public:
    // The spot's fire: its tick damage is the one every enemy entering receives.
    std::shared_ptr<FireBootsDebuff> debuff = std::make_shared<FireBootsDebuff>(0);
    float timeALive = 0.0f;     // seconds since the spot was laid
    float maxTimeALive = 0.0f;  // seconds it burns
    Handle<ParticleSystem> fireParticle;
    // Burns for the enemies the spot touches; the ability fills it at set-up.
    BurnPool<FireBootsDebuff>* burns = nullptr;

    void InitTrail(int32_t damage, float durationFireTrail);
    void Spawn(Vec3 position);
    void Hide();

    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
