/*
 * Checks the cards that change numbers rather than attack: modifiers, maximum health, magnet
 * range, shield, recovery and money. The controller activates a card, which raises its level by
 * one, and the result is read from GlobalVar or from the character's own data. Talents passed to
 * the battle at construction form the base that card values are added to. Further tests cover the
 * card texts, the reset at death, the two fillers that stand outside the normal cards, and the
 * memory use of a running tick. Timed abilities advance in steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <functional>

#include "abilities/BuffController.h"
#include "abilities/MoneyBuff.h"
#include "abilities/RecoveryBuff.h"
#include "abilities/ShieldBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/AllocationTestSupport.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/physics/Collider.h"
#include "player/PickUpCollector.h"
#include "player/PlayerData.h"

namespace gw {
namespace {

using abilitytest::AbilityBattle;

// Talents bought in the lobby: each stat card adds its level's value to the talent's.
const std::vector<int32_t> kTalents = {3, 5, 0, 0, 0, 4, 6, 0, 2, 7};

// The table value is added to the talent and not to the previous level. Armor has a talent of 5
// and grows by 8 a level, so level 2 gives 5 + 16 = 21; adding on top of level 1 would give 29.
// The talents used here differ from one another, so reading the wrong entry would show.
TEST(StatAbilities, EachLevelReplacesTheModifierWithTalentPlusTable) {
    const struct {
        const char* name;
        std::function<float()> read;
        std::array<float, 4> expected;  // after levels 1 to 4, with kTalents
    } cases[] = {
        {"armor", [] { return GlobalVar::armorModifBuff; }, {13, 21, 29, 37}},
        {"damage", [] { return GlobalVar::damageUpModifBuff; }, {13, 23, 33, 43}},
        {"exp", [] { return GlobalVar::expGainModifBuff; }, {10, 18, 26, 34}},
        {"gold", [] { return GlobalVar::goldGainModifBuff; }, {17, 27, 37, 47}},
        {"magnifier", [] { return GlobalVar::sizeAbilityModifBuff; }, {16, 26, 36, 46}},
        {"sandglass",
         [] { return static_cast<float>(GlobalVar::reducesCDModifBuff); },
         {12, 20, 28, 36}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        AbilityBattle battle(7, kTalents);
        int sizeEvents = 0;
        int cooldownEvents = 0;
        // Only two of the six cards have a change that running abilities must hear about. The
        // counters check that each of these raises its event once per level and that the other
        // cards raise neither.
        GlobalEventManager::OnSizeAbilityModifBuff.Subscribe(*battle.made.root,
                                                             [&] { ++sizeEvents; });
        GlobalEventManager::OnReducesCDModifBuff.Subscribe(*battle.made.root,
                                                           [&] { ++cooldownEvents; });
        Buff& card = battle.Find(k.name);
        for (int level = 1; level <= 4; ++level) {
            battle.controller->ActivateBuff(card);
            EXPECT_EQ(card.level, level);
            EXPECT_EQ(k.read(), k.expected[static_cast<size_t>(level - 1)]) << "level " << level;
        }
        EXPECT_EQ(sizeEvents, std::string(k.name) == "magnifier" ? 4 : 0);
        EXPECT_EQ(cooldownEvents, std::string(k.name) == "sandglass" ? 4 : 0);
        EXPECT_EQ(battle.controller->passiveSlots, 1) << "one passive slot, whatever the level";
    }
}

TEST(StatAbilities, MaxHealthMagnetAndShieldSizesByLevel) {
    AbilityBattle battle;
    PlayerData& vitals = *battle.character.data;
    PickUpCollector& magnet = *battle.character.collector;
    // Taken before the shield card, so the whole hit goes to health. Each health level then adds
    // 250 to both the maximum and the current value, and the missing 50 stays missing: 200 becomes
    // 450 of 500.
    vitals.TakeDamage(50);  // 200 of 250
    const std::array<int, 4> maxHealth{500, 750, 1000, 1250};
    const std::array<int, 4> health{450, 700, 950, 1200};  // each level heals by the growth
    const std::array<float, 4> radius{2, 3, 4, 5};
    // The steps are not even: the last level adds 150 where the earlier ones add 100.
    const std::array<int, 4> shield{100, 200, 300, 450};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const auto i = static_cast<size_t>(level - 1);
        battle.controller->ActivateBuff(battle.Find("hp"));
        battle.controller->ActivateBuff(battle.Find("magnet"));
        battle.controller->ActivateBuff(battle.Find("shield"));
        EXPECT_EQ(vitals.maxHealth, maxHealth[i]);
        EXPECT_EQ(vitals.health, health[i]);
        EXPECT_FLOAT_EQ(magnet.magnetCollider->Radius(), radius[i]);
        EXPECT_EQ(vitals.shield, shield[i]);
        EXPECT_EQ(vitals.maxShield, shield[i]);
    }
}

TEST(StatAbilities, RecoveryHealsAShareOfMaxHealthOnItsCooldown) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        // A new battle for each level, so health, shield and the heal timer start afresh.
        AbilityBattle battle;
        PlayerData& vitals = *battle.character.data;
        auto& recovery = battle.Get<RecoveryBuff>("recovery");
        for (int i = 0; i < level; ++i) {
            battle.controller->ActivateBuff(recovery);
        }
        EXPECT_FLOAT_EQ(recovery.CurCooldown(), 5.0f) << "the content's period, no modifier";
        vitals.TakeDamage(150);                      // 100 of 250
        battle.Step();                               // the first heal comes with the first tick
        // The shares are 1, 2, 3 and 5 percent of 250, and the fraction is dropped at each heal.
        // At level 1, 100 + 2.5 becomes 102 and then 104.5 becomes 104, which is why two heals
        // give 2 * 2 and not 5.
        const std::array<int, 4> heal{2, 5, 7, 12};  // 252.5 → 252, 255, 257.5 → 257, 262.5
        EXPECT_EQ(vitals.health, 100 + heal[static_cast<size_t>(level - 1)]);
        battle.Step(240);  // 4.8 s: not yet
        EXPECT_EQ(vitals.health, 100 + heal[static_cast<size_t>(level - 1)]);
        // Now 260 steps, or 5.2 s, have passed since the first heal, so exactly one more has come
        // due in a period of 5 s.
        battle.Step(20);
        EXPECT_EQ(vitals.health, 100 + 2 * heal[static_cast<size_t>(level - 1)]);
    }
    // The sandglass card shortens a taken recovery at once.
    AbilityBattle battle;
    auto& recovery = battle.Get<RecoveryBuff>("recovery");
    battle.controller->ActivateBuff(recovery);
    battle.controller->ActivateBuff(battle.Find("sandglass"));
    // Level 1 of the sandglass takes off 8 percent, so the period falls from 5 to 4.6 s without
    // the recovery card being taken again.
    EXPECT_FLOAT_EQ(recovery.CurCooldown(), 5.0f * 0.92f);
}

TEST(StatAbilities, CardTextsDescribeTheLevelTheCardGives) {
    // One battle serves the whole table, so cards taken by earlier rows are still at level 4 when
    // later rows are read. Keep this in mind when reordering: a text that shows a modified value
    // could change.
    AbilityBattle battle;
    const struct {
        const char* name;
        std::array<const char*, 4> texts;  // before the first to the fourth card
    } cases[] = {
        {"armor",
         {"Received damage\n-8%", "Received damage\n-16%", "Received damage\n-24%",
          "Received damage\n-32%"}},
        {"damage",
         {"Increases all damage +10%", "Increases all damage +20%", "Increases all damage +30%",
          "Increases all damage +40%"}},
        {"exp", {"EXP gain +8%", "EXP gain +16%", "EXP gain +24%", "EXP gain +32%"}},
        {"hp",
         {"Increase max hp +100%", "Increase max hp +200%", "Increase max hp +300%",
          "Increase max hp +400%"}},
        {"magnet",
         {"Item loot range +100%", "Item loot range +200%", "Item loot range +300%",
          "Item loot range +400%"}},
        {"magnifier",
         {"Increases ability area and size projectile +10%",
          "Increases ability area and size projectile +20%",
          "Increases ability area and size projectile +30%",
          "Increases ability area and size projectile +40%"}},
        {"gold",
         {"Character earns 10% more money", "Character earns 20% more money",
          "Character earns 30% more money", "Character earns 40% more money"}},
        {"recovery",
         {"Restores 1% HP/5.0s", "Restores 2% HP/5.0s", "Restores 3% HP/5.0s",
          "Restores 5% HP/5.0s"}},
        {"sandglass",
         {"Reduces skills cooldown -8%", "Reduces skills cooldown -16%",
          "Reduces skills cooldown -24%", "Reduces skills cooldown -32%"}},
        {"shield",
         {"Adds a shield that regenerates after a while", "Increase shield +100%",
          "Increase shield +200%", "Increase shield +350%"}},
    };
    for (const auto& k : cases) {
        Buff& card = battle.Find(k.name);
        for (int level = 0; level < 4; ++level) {
            // The text is read before the card is activated, so at level 0 it has to describe
            // level 1. Reading it afterwards would be one entry off.
            EXPECT_EQ(card.GetDescription(), k.texts[static_cast<size_t>(level)])
                << k.name << " at level " << level;
            battle.controller->ActivateBuff(card);
        }
    }
}

TEST(StatAbilities, TheDeathResetsTakenAbilitiesAndTheSizeModifier) {
    AbilityBattle battle;
    battle.controller->ActivateBuff(battle.Find("magnifier"));
    battle.controller->ActivateBuff(battle.Find("armor"));
    // No talents are passed here, so the 10 is the card's own value and the zero expected after
    // the death is a full clearing.
    ASSERT_EQ(GlobalVar::sizeAbilityModifBuff, 10.0f);
    // Far more than any health left, so this one hit kills, and the reset of the abilities follows
    // within the call, with no step needed.
    battle.character.data->TakeDamage(100000);
    EXPECT_EQ(battle.Find("magnifier").level, 0);
    EXPECT_EQ(battle.controller->passiveSlots, 0);
    EXPECT_EQ(GlobalVar::sizeAbilityModifBuff, 0.0f) << "the magnifier's reset clears it";
    EXPECT_EQ(GlobalVar::armorModifBuff, 8.0f) << "the other modifiers wait for the next battle";
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

TEST(FillerAbilities, TalentRecoveryHealsItsPointsOnAnUnshortenedCooldown) {
    for (const int talent : {0, 12}) {
        SCOPED_TRACE(testing::Message() << "Recovery talent " << talent);
        // The fourth entry is the recovery talent and the sixth the sandglass talent. The latter
        // is set to 20 so that a wrongly shortened cooldown, 3.2 s instead of 4, would bring a
        // second heal within the 199 steps below.
        abilitytest::AbilityBattle battle(7, {0, 0, 0, talent, 0, 20, 0, 0, 0, 0});
        Buff& recovery = battle.Find("talent-recovery");
        EXPECT_EQ(recovery.level, talent > 0 ? 4 : 0);
        PlayerData& vitals = *battle.character.data;
        vitals.TakeDamage(100);
        const int hurt = vitals.health;
        battle.Step();
        // The talent heals points and not percent: 12 restores 12 health. Without the talent the
        // ability stays at level 0 and heals nothing.
        EXPECT_EQ(vitals.health, hurt + (talent > 0 ? talent : 0)) << "the first tick heals";
        battle.Step(199);  // 3.98 s: the sandglass talent does not shorten the 4 s
        EXPECT_EQ(vitals.health, hurt + talent);
        battle.Step(2);
        EXPECT_EQ(vitals.health, hurt + 2 * talent);
        // The draw is random, so one clean result would prove little; fifty draws of three make a
        // stray appearance likely to show.
        for (int i = 0; i < 50; ++i) {
            for (const Buff* card : battle.controller->ReturnRandomBuffs(3)) {
                EXPECT_NE(card, &recovery) << "never a card";
            }
        }
    }
}

TEST(FillerAbilities, AChestPaysTheMoneyFillerWhenNothingCanRise) {
    abilitytest::AbilityBattle battle(9);
    // Set after the battle is built and before the payment, so the draw of 30 to 89 is paid with
    // 10 percent on top: 33 at the least and 97.9, rounded to 98, at the most.
    GlobalVar::goldGainModifBuff = 10.0f;
    Buff* pick = battle.controller->ReturnRandomUpgradableBuff();
    ASSERT_EQ(pick, &battle.Find("money")) << "no ability taken: the money filler";
    const int before = GlobalVar::levelRewardedMoney;
    battle.controller->ActivateBuff(*pick);
    const int paid = GlobalVar::levelRewardedMoney - before;
    EXPECT_GE(paid, 33) << "a fresh draw of 30 to 89, gold modifier once";
    EXPECT_LE(paid, 98);
    // The cast relies on the assertion above that the pick is the money card. The stored amount is
    // the one paid, with the gold modifier already in it.
    EXPECT_EQ(paid, static_cast<const MoneyBuff&>(*pick).randomMoney);
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// The abilities' tick runs every frame: once warm, taken abilities that fire (the shield's
// regeneration, the recovery at full health, the talent recovery) allocate nothing.
TEST(AbilityTick, AWarmTickAllocatesNothing) {
    abilitytest::AbilityBattle battle(7, {0, 0, 0, 6, 0, 0, 0, 0, 0, 0});
    for (const char* name : {"shield", "recovery", "armor", "sandglass", "magnet"}) {
        battle.controller->ActivateBuff(battle.Find(name));
    }
    PlayerData& vitals = *battle.character.data;
    vitals.TakeDamage(140);  // the shield drains, health takes 40: both refill below
    // 16 s cover the 5 s pause and the twenty refills of 5 points that bring an empty shield back
    // to 100, so the measured run repeats work that has already happened once.
    battle.Step(800);        // warm: the pause ran, the shield refilled, the heals came
    vitals.TakeDamage(140);
    // Read after the second hit, so that whatever the hit itself allocates is not counted against
    // the tick.
    const long before = test::Allocations();
    battle.Step(400);  // the hub ticks the controller every frame
    EXPECT_EQ(test::Allocations() - before, 0);
    // The 400 steps are 8 s. After the pause of 250 steps, 150 remain, and at one refill every 26
    // steps at the slowest that is at least five refills, or 25 points. This guards against a run
    // in which nothing fired and nothing could allocate.
    EXPECT_GE(vitals.shield, 25) << "the shield regenerated inside the measured frames";
}

}  // namespace
}  // namespace gw
