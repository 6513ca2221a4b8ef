/*
 * Checks what the gun upgrade cards do to the guns in a character's hands, and what the cards say.
 * Upgrades builds templates from the shipped data by class name, the battle's controller loads
 * them, and each ActivateBuff call raises a card by one level. Arm must run first where gun values
 * are checked, since it creates the guns and hands them to the player. The tests find a card by
 * its index in the controller's guns, which follows the order of the class names passed in.
 */
#include <gtest/gtest.h>

#include "abilities/BuffController.h"
#include "core/GlobalVar.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"
#include "weapons/Gun.h"
#include "weapons/Hand.h"
#include "weapons/HandController.h"

namespace gw {
namespace {

using abilitytest::AbilityBattle;

// Two arms holding the given guns (left, right), with the interval 1 s and no bonuses.
template <class Left, class Right>
std::pair<Left*, Right*> Arm(AbilityBattle& battle) {
    Runtime& runtime = battle.world.runtime;
    Runtime::BuildScope scope(runtime);
    GameObject& root = *battle.character.root;
    auto& hands = root.AddComponent<HandController>();
    GameObject& store = runtime.CreateObject("Guns", &root.transform());
    store.SetActive(false);  // the guns only hold their bonuses here
    auto& left = store.AddComponent<Left>();
    auto& right = runtime.CreateObject("Right", &store.transform()).AddComponent<Right>();
    // Left and Right may be different gun classes, so the list names the base pointer type
    // explicitly. The left gun comes first and so gets the first hand.
    for (Gun* gun : std::initializer_list<Gun*>{&left, &right}) {
        // With an interval of 1 s the expected values read directly as the share left over: a card
        // of -15% gives 0.85.
        gun->fireRateTime = 1.0f;
        gun->_Reset();
        auto& hand = runtime.CreateObject("Hand", &store.transform()).AddComponent<Hand>();
        hand.gun = *gun;
        hands.hands.emplace_back(hand);
    }
    battle.character.player->handController = hands;
    return {&left, &right};
}

std::vector<Template> Upgrades(std::vector<std::string> classes) {
    std::vector<Template> out;
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded with
    // its error text and the caller still receives whatever out holds.
    EXPECT_TRUE(MakeGunBuffTemplates(abilitytest::Shipped(), classes, out, error)) << error;
    return out;
}

TEST(GunUpgrades, EachLevelSetsTheTableValueOnEveryMatchingGun) {
    AbilityBattle battle;
    GlobalVar::armoryGunModif = {0, 0, 50};  // the armory raises the critical multiplier
    auto [left, right] = Arm<Pistol, Pistol>(battle);
    battle.controller->LoadNewBuffs(
        Upgrades({"PistolATKBuff", "PistolASPDBuff", "PistolCRITBuff"}));
    Buff& atk = *battle.controller->guns[0].Get();
    Buff& aspd = *battle.controller->guns[1].Get();
    Buff& crit = *battle.controller->guns[2].Get();
    const int damage[] = {6, 12, 18, 24};
    const float interval[] = {0.85f, 0.75f, 0.65f, 0.55f};
    // With the armory's 50 these are 1.5 times 2, 3, 4 and 5; the last three match the +300%,
    // +400% and +500% on the cards.
    const float multiplier[] = {3.0f, 4.5f, 6.0f, 7.5f};
    for (int level = 1; level <= 4; ++level) {
        const auto i = static_cast<size_t>(level - 1);
        // One activation of each card per pass keeps the three cards at the level the loop is
        // checking.
        for (Buff* b : {&atk, &aspd, &crit}) {
            battle.controller->ActivateBuff(*b);
        }
        for (Pistol* p : {left, right}) {
            EXPECT_EQ(p->plusDamage, damage[i]) << "replaced, not added: level " << level;
            EXPECT_NEAR(p->curFireRateTime, interval[i], 1e-5f) << "both arms: level " << level;
            EXPECT_NEAR(p->critMultiplier, multiplier[i], 1e-5f) << "level " << level;
        }
    }
    EXPECT_EQ(battle.controller->activeSlots + battle.controller->passiveSlots, 0)
        << "gun upgrades take no slot";
    // The modifiers are static and outlive this battle, so they are emptied for later tests. The
    // checks above are EXPECTs, so a failed one still reaches this line.
    GlobalVar::armoryGunModif.clear();
}

TEST(GunUpgrades, OtherGunsAreLeftAlone) {
    AbilityBattle battle;
    auto [shotgun, crossbow] = Arm<Shotgun, Crossbow>(battle);
    battle.controller->LoadNewBuffs(
        Upgrades({"ShotgunAmmoBuff", "CrossbowPierceBuff", "CrossbowAmmoBuff", "ShotgunATKBuff"}));
    for (int level = 0; level < 4; ++level) {
        for (const Handle<Buff>& b : battle.controller->guns) {
            battle.controller->ActivateBuff(*b.Get());
        }
    }
    // Counts add up while damage is replaced. Four levels of +1 make 4 pellets or arrows and four
    // of +2 make 8 pierced, but damage ends at the table's last value, 25, not at 7 + 14 + 20 + 25
    // = 66.
    EXPECT_EQ(shotgun->extraBullets, 4);
    EXPECT_EQ(shotgun->plusDamage, 25) << "the shotgun's table ends 20, 25";
    EXPECT_EQ(crossbow->plusPierce, 8);
    EXPECT_EQ(crossbow->extraArrow, 4);
    EXPECT_EQ(crossbow->plusDamage, 0) << "the shotgun's damage card left the crossbow alone";
}

TEST(GunUpgrades, CardTextsByLevel) {
    AbilityBattle battle;
    battle.controller->LoadNewBuffs(Upgrades(
        {"PistolATKBuff", "PistolASPDBuff", "PistolCRITBuff", "ShotgunATKBuff", "ShotgunASPDBuff",
         "ShotgunAmmoBuff", "CrossbowAtkBuff", "CrossbowAmmoBuff", "CrossbowPierceBuff"}));
    const std::array<std::array<const char*, 4>, 9> texts = {{
        {"Increases pistols damage +6 ATK", "Increases pistols damage +12 ATK",
         "Increases pistols damage +18 ATK", "Increases pistols damage +24 ATK"},
        {"Reduces pistols attack speed -15%", "Reduces pistols attack speed -25%",
         "Reduces pistols attack speed -35%", "Reduces pistols attack speed -45%"},
        {"Pistols can critically hit \nCritically chance 25%", "Increases critically damage +300%",
         "Increases critically damage +400%", "Increases critically damage +500%"},
        {"Increases shotguns damage +7 ATK", "Increases shotguns damage +14 ATK",
         "Increases shotguns damage +20 ATK", "Increases shotguns damage +25 ATK"},
        {"Reduces shotguns attack speed -10%", "Reduces shotguns attack speed -20%",
         "Reduces shotguns attack speed -30%", "Reduces shotguns attack speed -40%"},
        {"Adds +1 extra pellet", "Adds +1 extra pellet", "Adds +1 extra pellet",
         "Adds +1 extra pellet"},
        {"Increases crossbows damage +11 ATK", "Increases crossbows damage +22 ATK",
         "Increases crossbows damage +33 ATK", "Increases crossbows damage +44 ATK"},
        {"Adds +1 extra arrow", "Adds +1 extra arrow", "Adds +1 extra arrow",
         "Adds +1 extra arrow"},
        {"Arrows pierce more enemies +2", "Arrows pierce more enemies +2",
         "Arrows pierce more enemies +2", "Arrows pierce more enemies +2"},
    }};
    for (size_t g = 0; g < texts.size(); ++g) {
        Buff& card = *battle.controller->guns[g].Get();
        for (int level = 0; level < 4; ++level) {
            // The text is read before the activation because a card describes the level it would
            // give next: at level 0 the pistol damage card already says +6. The rows of texts must
            // keep the order of the class names above.
            EXPECT_EQ(card.GetDescription(), texts[g][static_cast<size_t>(level)])
                << card.abilityName << " at level " << level;
            battle.controller->ActivateBuff(card);
        }
    }
}

}  // namespace
}  // namespace gw
