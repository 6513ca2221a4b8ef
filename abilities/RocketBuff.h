#pragma once
// Rocket: each time the cooldown runs out, a random enemy of the character's sight fan
// (reach 6) is marked on the ground with a rocket coming down; half a second later the
// rocket explodes on that mark and hurts every enemy within the blast radius, at most ten
// of them. With nobody in sight the activation is lost and a full cooldown follows.
//
// Per level: damage 30/50/75/105, blast scale 1/1.17/1.36/1.5 of the base radius 1.45
// (1.45, 1.6965, 1.972, 2.175; times the size modifier, which scales the effects too),
// cooldown −0/10/20/30 %. The damage is the level's at the moment of the blast.
//
// Each launch keeps its own mark: two launches close together (a short cooldown, an
// upgrade that fires again at once) explode each where it was aimed, each with its own
// falling rocket, from a pool of strikes made at battle set-up. A battle that ends (death,
// level won) cancels every pending blast, so none lands after the end.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "abilities/Buff.h"
#include "abilities/EffectSize.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Sequence.h"

namespace gw {

class RocketBuff : public Buff {
  public:
    // One launch's look: the ground mark, the rocket coming down, its blast.
    struct Strike {
        Handle<GameObject> root;
        Handle<GameObject> mark;
        Handle<GameObject> rocket;
        Handle<ParticleSystem> rocketParticle;     // the smoke behind the falling rocket
        Handle<ParticleSystem> explosionParticle;  // the blast
        double launchedAt = -1.0;                  // game time; below 0 while idle
    };

    std::array<int32_t, 4> damage{30, 50, 75, 105};
    std::array<int32_t, 4> reducePercentage{0, 10, 20, 30};
    std::array<float, 4> radius{1.0f, 1.17f, 1.36f, 1.5f};
    float radiusExplosion = 1.45f;
    float viewDistance = 6.0f;
    float delay = 0.5f;       // seconds from the mark to the blast
    float dropHeight = 7.0f;  // where the rocket starts coming down
    static constexpr int kMaxTargets = 10;
    float totalRadiusExplosion = 0.0f;
    float localScale = 1.0f;
    // Enough strikes for every blast that can be pending at the shortest cooldown.
    std::vector<Strike> strikes;

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void SetUpPools(const AbilitySetUp& setUp) override;
    void OnStart() override;
    void OnFrame() override;

  protected:
    void Activate() override;
    void LevelUpActivate() override;
    void CalculateCooldown() override;
    void BattleEnded() override;

  private:
    friend struct RocketTestAccess;

    void CalculateData();
    void SpawnRocketFromAbove(Vec3 position);
    Sequence Explosion(size_t strike, Vec3 explosionPosition);
    void HideStrike(Strike& strike);

    size_t nextStrike_ = 0;
    EffectSize rocketSize_;
    EffectSize explosionSize_;
    std::array<Collider*, kMaxTargets> found_{};
};

}  // namespace gw
