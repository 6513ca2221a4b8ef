#pragma once
// Multishot: each time the cooldown runs out, a full ring of twelve piercing arrows leaves
// the character, one every 30 degrees in world terms (the ring does not turn with the
// character), all in the same frame. Each arrow flies 10 units a second for a second and
// goes through up to `pierce` enemies.
//
// Per level: damage 30/60/90/120, pierce 1/2/3/4, cooldown −0/10/20/30 %. The size
// modifier scales every arrow. The ability needs no target: it fires with nobody near.
// Its pool is exactly one ring, made at battle set-up: a ring fired while the last one
// still flies takes its arrows back and restarts them from the character.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"
#include "platform/runtime/TemplatePool.h"
#include "weapons/Bullet.h"

namespace gw {

class MultishotBuff : public Buff {
  public:
    std::array<int32_t, 4> damage{30, 60, 90, 120};
    std::array<int32_t, 4> pierce{1, 2, 3, 4};
    std::array<int32_t, 4> reducePercentage{0, 10, 20, 30};
    float speed = 10.0f;  // units per second
    int32_t maxArrows = 12;
    float arrowTimeAlive = 1.0f;  // seconds
    float arrowRadius = 0.2f;     // of an arrow's touch volume
    TemplatePool<ArrowBullet> arrows;

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void SetUpPools(const AbilitySetUp& setUp) override;
    void OnStart() override;

  protected:
    void Activate() override;
    void LevelUpActivate() override;
    void CalculateCooldown() override;
    void BattleEnded() override;

  private:
    void CalculateData();
};

}  // namespace gw
