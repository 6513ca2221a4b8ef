#pragma once
// Little buddy: a small flying companion with two spinning blades and a gun. It trails
// the character (see LittleBuddy); each time the cooldown runs out it looks for the
// nearest enemy in a sight fan cast from its own position (reach 7) and shoots one bullet
// at it from the companion's bullet pool. With nobody in sight the shot is lost.
//
// Per level: damage 20/30/40/50 per bullet, cooldown −0/20/40/60 % (the time between
// shots). The cooldown modifier shortens it too; there is no size rule.
//
// The companion and its gun are made at battle set-up, hidden; the companion's bullet pool
// is filled when the battle starts, so taking the card makes nothing. A battle that ends
// (death, level won) takes the companion's bullets in flight out of play.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"
#include "abilities/LittleBuddy.h"
#include "platform/runtime/Entity.h"

namespace gw {

class LittleBuddyBuff : public Buff {
  public:
    std::array<int32_t, 4> damage{20, 30, 40, 50};
    std::array<int32_t, 4> reducePercentage{0, 20, 40, 60};
    float viewDistance = 7.0f;
    Handle<LittleBuddy> littleBuddy;
    // Look and gun values of the companion, from content.
    Vec3 hoverOffset{0.6f, 1.9f, -0.2f};  // the drone above and beside its follow point
    Vec3 leftBladeOffset{-0.32f, 0.12f, 0.0f};
    Vec3 rightBladeOffset{0.32f, 0.12f, 0.0f};
    Vec3 gunOffset{0.0f, -0.12f, 0.12f};
    Vec3 muzzleOffset{0.0f, 0.0f, 0.3f};
    float bulletSpeed = 12.0f;
    float bulletTimeAlive = 1.0f;  // seconds

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void SetUpPools(const AbilitySetUp& setUp) override;
    void OnStart() override;
    void Reset() override;

  protected:
    friend struct LittleBuddyTestAccess;

    void Activate() override;
    void LevelUpActivate() override;
    void CalculateCooldown() override;
    void BattleEnded() override;
};

}  // namespace gw
