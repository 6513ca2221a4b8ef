#pragma once
// Soul collector: a damaging aura around the character. The aura's look follows the
// character along the ground every physics step; each time the cooldown runs out every
// enemy inside the aura's radius, at most twelve of them, takes the level's damage (a
// sphere query, no projectile).
//
// Per level: damage 15/35/55/75, radius 1/1.15/1.3/1.45 of the base 2.25 (2.25, 2.5875,
// 2.925, 3.2625; times the size modifier, which scales the look too). Levels do not
// shorten the pulse interval; the cooldown modifier does.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"
#include "abilities/EffectSize.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class Collider;

class SoulCollectorBuff : public Buff {
  public:
    Handle<GameObject> soulParticleTransform;      // the aura's placement (look and effect)
    Handle<ParticleSystem> soulCollectorParticle;  // the aura
    Handle<ParticleSystem> pulseParticle;          // optional: a flash at each pulse
    std::array<int32_t, 4> damage{15, 35, 55, 75};
    std::array<float, 4> radius{1.0f, 1.15f, 1.3f, 1.45f};
    float defaultRadius = 2.25f;
    float yPosOffset = 0.3f;
    static constexpr int kMaxTargets = 12;
    float totalRadius = 0.0f;
    float localScale = 1.0f;
    bool isPlaying = false;

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void SetUpPools(const AbilitySetUp& setUp) override;
    void OnStart() override;
    void OnStep() override;
    void Reset() override;

  protected:
    void Activate() override;
    void LevelUpActivate() override;
    void CalculateCooldown() override;

  private:
    void CalculateData();

    EffectSize auraSize_;
    EffectSize pulseSize_;
    std::array<Collider*, kMaxTargets> found_{};
};

}  // namespace gw
