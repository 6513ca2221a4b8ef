/*
 * Checks the arithmetic of health, shield, experience and money together with the texts and events
 * that report it. Vitals wires a PlayerData to its two bars and counts the events, and the tests
 * call the data directly without running frames. The modifiers live in GlobalVar, which the World
 * constructor resets, so a test sets them after creating its World. _Reset comes before the values
 * under test are read or changed.
 */
#include <gtest/gtest.h>

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "player/PlayerData.h"
#include "world/DamageText.h"
#include "world/HealthBar.h"
#include "world/LevelBar.h"

namespace gw {
namespace {

// Vitals wired to a health bar with three numbers and a level bar, reset for a battle,
// with counters of the events they raise.
struct Vitals {
    // Build closes its scope on return, so the creation callbacks have run and the prefab and
    // count are in place before Init uses the bar.
    explicit Vitals(Runtime& runtime) {
        Build(runtime);
        bar->Init();
    }
    void Build(Runtime& runtime) {
        Runtime::BuildScope scope(runtime);
        GameObject& root = runtime.CreateObject("Vitals");
        bar = &root.AddComponent<HealthBar>();
        bar->heathTMP = root.AddComponent<Label>();
        GameObject& point = runtime.CreateObject("Point", &root.transform());
        bar->damageTransform = point;
        bar->damageTextPrefab = Template("Number", [](GameObject& n) {
            n.AddComponent<DamageText>().damageText = n.AddComponent<Label>();
        });
        bar->count = 3;
        level = &root.AddComponent<LevelBar>();
        level->levelTMP = root.AddComponent<Label>();
        data = &root.AddComponent<PlayerData>();
        data->healthBar = *bar;
        data->levelBar = *level;
        // The handlers capture this, so a Vitals must stay where it was built; a copy would leave
        // the events counting on the first object.
        GlobalEventManager::OnPlayerDead.Subscribe(root, [this] { ++deaths; });
        GlobalEventManager::OnPlayerLevelUp.Subscribe(root, [this] { ++levelUps; });
        GlobalEventManager::OnPlayerTakeDamage.Subscribe(root, [this] { ++hits; });
        GlobalEventManager::OnLevelUIUpdate.Subscribe(root, [this] { ++uiUpdates; });
    }
    // The number handed out last sits at the back of the bar's queue.
    std::string LastNumber() const {
        // Needs at least one number in the queue, since Size() - 1 has no valid index when it is
        // empty.
        return bar->damageText.At(bar->damageText.Size() - 1)->damageText->GetText();
    }

    HealthBar* bar = nullptr;
    LevelBar* level = nullptr;
    PlayerData* data = nullptr;
    int deaths = 0, levelUps = 0, hits = 0, uiUpdates = 0;
};

// Level n needs n × 100 experience. 250 pays 100 for level 1 and leaves 150 of the 200 for level
// 2; 600 pays 100 + 200 + 300 and lands on level 4 with nothing left. Passing several levels in
// one pick-up still raises a single level-up event, so listeners must read the level and not count
// events.
TEST(PlayerVitals, ExperienceCurveCarriesSurplusAndRaisesOneLevelUp) {
    const struct {
        int exp;
        float modifier;
        int level, experience, need, levelUps;
    } cases[] = {
        {250, 0, 2, 150, 200, 1}, {300, 0, 3, 0, 300, 1},
        {99, 0, 1, 99, 100, 0},   {100, 0, 2, 0, 200, 1},
        {600, 0, 4, 0, 400, 1},   {25, 8, 1, 27, 100, 0},  // 25 × 1.08 = 27.0
        {0, 0, 1, 0, 100, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.exp << " experience, modifier " << k.modifier);
        playertest::World world;
        GlobalVar::expGainModifBuff = k.modifier;
        Vitals v(world.runtime);
        v.data->_Reset();
        v.data->PickUpMoney(0, k.exp);
        EXPECT_EQ(GlobalVar::playerLevel, k.level);
        EXPECT_EQ(v.data->experience, k.experience);
        EXPECT_EQ(v.data->needExpToLvlUp, k.need);
        EXPECT_EQ(v.levelUps, k.levelUps);
        // The count starts when Vitals subscribes, so one update in total also means that _Reset
        // and the experience gain raise none of their own.
        EXPECT_EQ(v.uiUpdates, 1) << "the money credit raises the update, also for 0";
        EXPECT_EQ(v.level->levelTMP->GetText(), "Lv." + std::to_string(k.level));
    }
}

// Armour takes its percentage off first, then the shield absorbs, and the rest reaches health. 30
// against a shield of 20 leaves 10, so 250 drops to 240, yet the number shows the whole 30. Halves
// round to the even neighbour, which is why 7.5 becomes 8 but 0.5 becomes 0.
TEST(PlayerVitals, HitsGoThroughArmourAndShieldAndReportTheDeathOnce) {
    const struct {
        int damage, shield;
        float armour;
        int health, shieldAfter;
        const char* number;
    } cases[] = {
        {30, 20, 0, 240, 0, "-30"},    // the overflow reaches health
        {10, 0, 25, 242, 0, "-8"},     // 7.5 rounds to 8
        {1, 0, 50, 250, 0, "-0"},      // 0.5 rounds to 0: still a hit
        {15, 0, 10, 236, 0, "-14"},    // 13.5 rounds to 14
        {40, 100, 0, 250, 60, "-40"},  // the shield swallows it
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.damage << " on shield " << k.shield << ", armour " << k.armour);
        playertest::World world;
        GlobalVar::armorModifBuff = k.armour;
        Vitals v(world.runtime);
        v.data->_Reset();
        if (k.shield > 0) {
            v.data->TakeShieldBuff(k.shield);
        }
        v.data->TakeDamage(k.damage);
        EXPECT_EQ(v.data->health, k.health);
        EXPECT_EQ(v.data->shield, k.shieldAfter);
        EXPECT_EQ(v.hits, 1);
        EXPECT_EQ(v.LastNumber(), k.number);
    }

    playertest::World world;
    Vitals v(world.runtime);
    v.data->_Reset();
    v.data->TakeDamage(250);
    EXPECT_EQ(v.data->health, 0);
    EXPECT_EQ(v.deaths, 1) << "health reaching exactly 0 is the death";
    // A huge hit on a dead character must neither push health below 0 nor raise the death again,
    // though it still counts as a hit.
    v.data->TakeDamage(666666);
    EXPECT_EQ(v.data->health, 0);
    EXPECT_EQ(v.deaths, 1) << "the death is reported once";
    EXPECT_EQ(v.hits, 2) << "hits after the death are still shown";
    EXPECT_EQ(v.bar->heathTMP->GetText(), "0");
}

TEST(PlayerVitals, HealsShieldsAndMoney) {
    playertest::World world;
    Vitals v(world.runtime);
    v.data->_Reset();
    EXPECT_EQ(v.data->health, 250);
    EXPECT_EQ(v.bar->heathTMP->GetText(), "250");

    // Health is written directly to place it below the maximum without the events and numbers a
    // hit would add.
    v.data->health = 100;
    v.data->TakeRecoveryBuff(1.01f);  // 252.5 cut to 252, less 250
    EXPECT_EQ(v.data->health, 102);
    EXPECT_EQ(v.LastNumber(), "+2");
    v.data->health = 245;
    // Only 5 points fit under the maximum of 250, but the number shows the full 10 that was
    // offered.
    v.data->TakeTalentRecoveryBuff(10);
    EXPECT_EQ(v.data->health, 250) << "heals are capped at the maximum";
    EXPECT_EQ(v.LastNumber(), "+10");
    // The bar's counter is compared because the last text would look the same if another "+10" had
    // been shown.
    const int numberBefore = v.bar->number;
    v.data->TakeRecoveryBuff(1.05f);
    v.data->TakeTalentRecoveryBuff(10);
    EXPECT_EQ(v.bar->number, numberBefore) << "at full health nothing is shown";

    // An argument of 1 doubles the maximum from 250 to 500, and health, full before the call,
    // rises with it.
    v.data->TakeHPBuff(1);
    EXPECT_EQ(v.data->maxHealth, 500);
    EXPECT_EQ(v.data->health, 500) << "the growth of the maximum heals";

    // Starting from true proves that Shield writes false itself and does not just leave the flag
    // alone.
    bool full = true;
    v.data->TakeShieldBuff(100);
    // The buff sets the maximum to 100; lowering the value to 95 makes the next 5 points land
    // exactly on it. Only the call after that, which finds no room, reports full.
    v.data->shield = 95;
    v.data->Shield(5, full);
    EXPECT_EQ(v.data->shield, 100);
    EXPECT_FALSE(full) << "reaching the maximum exactly is not full";
    v.data->Shield(5, full);
    EXPECT_EQ(v.data->shield, 100);
    EXPECT_TRUE(full);
    EXPECT_EQ(v.bar->heathTMP->GetText(), "<color=#16BFFF>(100)<color=#FFFFFF> 500");

    // The gain modifier is a percentage read when the money is credited: 30 × 1.10 = 33, on a
    // total that World reset to 0.
    GlobalVar::goldGainModifBuff = 10.0f;
    v.data->TakeMoneyBuff(30);
    EXPECT_EQ(GlobalVar::levelRewardedMoney, 33);
}

TEST(PlayerVitals, BaseHealthTakesTheHealthTalent) {
    playertest::World world;
    // Must be set before _Reset, which adds it to the base: 250 + 50 = 300 for both health and
    // maximum.
    GlobalVar::baseHPBuff = 50;
    Vitals v(world.runtime);
    v.data->_Reset();
    EXPECT_EQ(v.data->health, 300);
    EXPECT_EQ(v.data->maxHealth, 300);
    EXPECT_EQ(v.level->levelTMP->GetText(), "Lv.1");
}

}  // namespace
}  // namespace gw
