// Burns on enemies: their tick timing, replacement by name, stacking and freezing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/Debuff.h"
#include "game/enemies/EnemyTestSupport.h"

namespace gw {
namespace {

using test::BattleRig;
using test::TestKind;

// One frame of exactly one physics step of 0.02 s.
void Step(BattleRig& rig) {
    rig.runtime.Frame(0.02);
}

// Physics steps (1-based, counted from the apply) in which the enemy lost health.
std::vector<int> TickSteps(BattleRig& rig, Enemy& enemy, int steps) {
    std::vector<int> ticks;
    for (int s = 1; s <= steps; ++s) {
        const int before = enemy.curHealth;
        Step(rig);
        if (enemy.curHealth != before) {
            ticks.push_back(s);
        }
    }
    return ticks;
}

// Far from the character, so the enemy only walks and never strikes.
constexpr Vec3 kFar{14.0f, 0.0f, 0.0f};

TEST(DebuffTest, BurnsTickFourTimesInTwoSecondsAndEnd) {
    struct Case {
        const char* name;
        std::shared_ptr<Debuff> burn;
        std::string_view expectedName;
    };
    const Case cases[] = {
        {"cocktail", std::make_shared<CocktailDebuff>(5), "Cocktail"},
        {"fire boots", std::make_shared<FireBootsDebuff>(5), "FireBoots"},
    };
    for (const Case& c : cases) {
        BattleRig rig;
        Enemy& enemy = rig.Spawn(TestKind(1000), kFar);
        EXPECT_EQ(c.burn->Name(), c.expectedName);
        EXPECT_FLOAT_EQ(c.burn->duration, 2.0f);
        c.burn->Apply(enemy);
        // It joins the active list at the end of the first step and is updated from the
        // second on; updates 25, 50, 75 and 100 tick (summed 0.02 s steps reach 0.5 in 25),
        // and update 101 ends it, since the summed steps reach 2 only then.
        EXPECT_EQ(TickSteps(rig, enemy, 110), (std::vector<int>{26, 51, 76, 101})) << c.name;
        EXPECT_EQ(enemy.curHealth, 1000 - 4 * 5) << c.name;
        EXPECT_TRUE(enemy.debuffs.empty()) << c.name << ": the burn ended";
    }
}

TEST(DebuffTest, EndsInTheStepOfItsHundredAndFirstUpdate) {
    BattleRig rig;
    Enemy& enemy = rig.Spawn(TestKind(1000), kFar);
    std::make_shared<CocktailDebuff>(1)->Apply(enemy);
    for (int s = 0; s < 101; ++s) {
        Step(rig);
    }
    EXPECT_EQ(enemy.debuffs.size(), 1u) << "still running after 100 updates";
    Step(rig);
    EXPECT_TRUE(enemy.debuffs.empty()) << "gone at the end of update 101";
}

TEST(DebuffTest, SameNameReplacesDifferentNamesStack) {
    BattleRig rig;
    Enemy& enemy = rig.Spawn(TestKind(1000), kFar);
    std::make_shared<CocktailDebuff>(10)->Apply(enemy);
    std::make_shared<FireBootsDebuff>(1)->Apply(enemy);
    for (int s = 0; s < 20; ++s) {
        Step(rig);
    }
    ASSERT_EQ(enemy.debuffs.size(), 2u) << "a fire spot and a trail burn together";

    // Re-entering the fire spot: a fresh "Cocktail" replaces the running one after the next
    // step and runs a full two seconds from a tick timer of 0.
    auto fresh = std::make_shared<CocktailDebuff>(100);
    fresh->Apply(enemy);
    Step(rig);
    ASSERT_EQ(enemy.debuffs.size(), 2u);
    EXPECT_EQ(enemy.debuffs[1], fresh);
    int hundreds = 0;
    for (int s = 0; s < 110; ++s) {
        const int before = enemy.curHealth;
        Step(rig);
        hundreds += (before - enemy.curHealth) >= 100 ? 1 : 0;
    }
    EXPECT_EQ(hundreds, 4) << "the new burn deals its four ticks";
    EXPECT_TRUE(enemy.debuffs.empty());
}

TEST(DebuffTest, TwoEnemiesBurnOnTheirOwnTimers) {
    BattleRig rig;
    Enemy& a = rig.Spawn(TestKind(1000), kFar);
    Enemy& b = rig.Spawn(TestKind(1000), -kFar);
    std::make_shared<CocktailDebuff>(5)->Apply(a);
    for (int s = 0; s < 10; ++s) {
        Step(rig);
    }
    std::make_shared<CocktailDebuff>(5)->Apply(b);
    int aTick = 0;
    int bTick = 0;
    for (int s = 1; s <= 30 && (aTick == 0 || bTick == 0); ++s) {
        const int ha = a.curHealth;
        const int hb = b.curHealth;
        Step(rig);
        aTick = aTick == 0 && a.curHealth != ha ? s : aTick;
        bTick = bTick == 0 && b.curHealth != hb ? s : bTick;
    }
    EXPECT_EQ(aTick, 16);
    EXPECT_EQ(bTick, 26);
}

TEST(DebuffTest, KillingTickStopsTheBurnAndDeadEnemiesFreezeTheirEffects) {
    BattleRig rig;
    Enemy& mob = rig.Spawn(TestKind(12), kFar);
    const Handle<Enemy> body(mob);
    std::make_shared<CocktailDebuff>(5)->Apply(mob);
    EXPECT_EQ(TickSteps(rig, mob, 100), (std::vector<int>{26, 51, 76}))
        << "the tick that kills is the last";
    EXPECT_TRUE(mob.isDead);
    EXPECT_EQ(mob.debuffs.size(), 1u) << "frozen on the corpse";
    for (int s = 0; s < 30; ++s) {
        Step(rig);
    }
    EXPECT_FALSE(body) << "the burn disappears with the body";

    // A re-used enemy keeps its burn, frozen while it is dead, and resumes it.
    Enemy& dragon = rig.Spawn(TestKind(10), kFar, AIType::MoveToPoint);
    auto burn = std::make_shared<FireBootsDebuff>(1);
    burn->Apply(dragon);
    for (int s = 0; s < 5; ++s) {
        Step(rig);
    }
    dragon.TakeDamage(50, TypeDamage::Default);
    ASSERT_FALSE(dragon.gameObject().ActiveSelf());
    const float elapsed = burn->elapsed;
    dragon.UpdateEnemy();
    EXPECT_FLOAT_EQ(burn->elapsed, elapsed) << "frozen on the dead";
    dragon.Init(rig.player->transform(), AIType::MoveToPoint);
    rig.registry->AddEnemy(dragon);
    Step(rig);
    EXPECT_GT(burn->elapsed, elapsed) << "resumed after the re-initialisation";
    EXPECT_EQ(dragon.debuffs.size(), 1u);
}

}  // namespace
}  // namespace gw
