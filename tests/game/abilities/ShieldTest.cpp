#include <gtest/gtest.h>

#include "abilities/BuffController.h"
#include "abilities/ShieldBuff.h"
#include "core/GamePause.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/runtime/Time.h"
#include "player/PlayerData.h"

namespace gw {
namespace {

using abilitytest::AbilityBattle;

// The shipped shield regains 5 points every 0.5 s once 5 s have passed without a hit;
// frames here are 0.02 s.
struct ShieldBattle : AbilityBattle {
    ShieldBattle() : shield(Get<ShieldBuff>("shield")), vitals(*character.data) {
        controller->ActivateBuff(shield);
    }
    // Frames until the shield next changes, at most `limit`.
    int FramesUntilChange(int limit = 1000) {
        const int before = vitals.shield;
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (vitals.shield != before) {
                return i;
            }
        }
        return -1;
    }
    ShieldBuff& shield;
    PlayerData& vitals;
};

TEST(ShieldAbility, SoaksAHitPausesFiveSecondsThenRefillsFivePerTick) {
    ShieldBattle b;
    ASSERT_EQ(b.vitals.shield, 100);
    ASSERT_EQ(b.vitals.maxShield, 100);
    b.vitals.TakeDamage(30);
    EXPECT_EQ(b.vitals.shield, 70);
    EXPECT_EQ(b.vitals.health, 250) << "the shield took all of it";
    EXPECT_TRUE(b.shield.isDelayTimer);

    // 5 s of game time (250 frames) of pause, then the next tick of the 0.5 s cooldown.
    const int wait = b.FramesUntilChange();
    EXPECT_GE(wait, 250);
    EXPECT_LE(wait, 250 + 26);
    EXPECT_EQ(b.vitals.shield, 75);
    std::vector<int> steps{75};
    while (b.vitals.shield < 100) {
        const int frames = b.FramesUntilChange(100);
        ASSERT_GT(frames, 0);
        EXPECT_NEAR(frames, 26, 1) << "one tick every 0.5 s, rounded up to whole frames";
        steps.push_back(b.vitals.shield);
    }
    EXPECT_EQ(steps, (std::vector<int>{75, 80, 85, 90, 95, 100}));
    EXPECT_FALSE(b.shield.shieldIsFull) << "landing exactly on the maximum is not yet full";
    b.Step(27);
    EXPECT_TRUE(b.shield.shieldIsFull) << "one more tick marks it full";
}

TEST(ShieldAbility, ALaterHitRestartsThePause) {
    ShieldBattle b;
    b.vitals.TakeDamage(30);
    b.Step(150);  // 3 s
    b.vitals.TakeDamage(10);
    EXPECT_EQ(b.vitals.shield, 60);
    const int wait = b.FramesUntilChange();
    EXPECT_GE(wait, 250) << "regeneration starts 5 s after the second hit";
    EXPECT_LE(wait, 250 + 26);
}

TEST(ShieldAbility, WhatTheShieldCannotHoldHitsHealth) {
    ShieldBattle b;
    b.vitals.TakeDamage(150);
    EXPECT_EQ(b.vitals.shield, 0);
    EXPECT_EQ(b.vitals.health, 200);
    EXPECT_TRUE(b.shield.isDelayTimer) << "the pause starts";
}

TEST(ShieldAbility, ThePauseStandsStillWhileTheGameIsPaused) {
    ShieldBattle b;
    b.vitals.TakeDamage(30);
    b.Step(100);  // 2 s of the pause
    GamePause::Turn(true);
    b.Step(1000);  // 20 s of real time behind a menu
    EXPECT_EQ(b.vitals.shield, 70);
    EXPECT_TRUE(b.shield.isDelayTimer);
    EXPECT_NEAR(b.shield.delayTimer, 2.0f, 0.05f);
    GamePause::Turn(false);
    b.Step(60);  // the resume eases in over half a second
    ASSERT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(b.vitals.shield, 70) << "about 3 s of the pause are still to run";
}

TEST(ShieldAbility, AnUpgradeFillsAtTheNewSizeAndAResetStopsThePause) {
    ShieldBattle b;
    b.vitals.TakeDamage(80);
    ASSERT_EQ(b.vitals.shield, 20);
    b.controller->ActivateBuff(b.shield);
    EXPECT_EQ(b.vitals.shield, 200);
    EXPECT_EQ(b.vitals.maxShield, 200);
    EXPECT_TRUE(b.shield.shieldIsFull);

    b.vitals.TakeDamage(10);
    ASSERT_TRUE(b.shield.delayCoroutine.Running());
    b.controller->_Reset();  // what the character's death does
    EXPECT_EQ(b.shield.level, 0);
    EXPECT_TRUE(b.shield.shieldIsFull);
    EXPECT_FALSE(b.shield.isDelayTimer);
    EXPECT_FALSE(b.shield.delayCoroutine.Running());
}

}  // namespace
}  // namespace gw
