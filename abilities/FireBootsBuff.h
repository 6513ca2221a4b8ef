#pragma once
// Fire boots: a trail of burning spots behind the running character. Each tick of the
// ability's short polling cooldown looks at how far the character has gone since the last
// spot; beyond 1.25 units a new spot is laid under it. A spot burns for a few seconds and
// sets every enemy that walks in on fire (a tick every 0.5 s for 2 s).
//
// Per level: tick damage 20/35/50/65, burning time 2/3/4/5 s. Neither the size nor the
// cooldown modifier touches it: the cooldown is only the polling interval. An upgrade
// re-arms every spot, the burning ones too (longer burn, new damage).
//
// The pool of 16 spots is made at battle set-up and used in turn, so the trail is at most
// 16 spots long; a spot handed out again while burning moves and starts anew. A battle
// that ends (death, level won) puts the whole trail out.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"
#include "abilities/BurnPool.h"
#include "abilities/Trail.h"
#include "enemies/Debuff.h"
#include "platform/math/Vector.h"
#include "platform/runtime/TemplatePool.h"

namespace gw {

class FireBootsBuff : public Buff {
  public:
    std::array<int32_t, 4> damage{20, 35, 50, 65};
    std::array<float, 4> durationFireTrail{2.0f, 3.0f, 4.0f, 5.0f};  // seconds
    float distanceBetweenTrails = 1.25f;
    int32_t maxTrails = 16;
    float trailRadius = 0.7f;  // of a spot's volume
    int32_t maxBurns = 96;
    TemplatePool<Trail> trails;
    int32_t curTrail = 0;
    Vec3 previousPosition{0.0f};

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void SetUpPools(const AbilitySetUp& setUp) override;
    void OnStart() override;
    void Reset() override;

  protected:
    void Activate() override;
    void LevelUpActivate() override;
    void CalculateCooldown() override;
    void BattleEnded() override;

  private:
    void CalculateTrail();
    void SpawnTrail(Vec3 position);
    void HideTrails();

    BurnPool<FireBootsDebuff> burns_;
};

}  // namespace gw
