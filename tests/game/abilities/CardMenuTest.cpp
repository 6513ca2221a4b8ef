/*
 * Plays the level-up menu inside a test battle: a level gained draws three cards and pauses time,
 * a key, stick or click chooses one, and the chosen ability rises by a level or pays money. Levels
 * gained meanwhile wait their turn, and the battle eases back once no set is left. The tests step
 * frames between input and check because keys and the stick are read as the battle runs, whereas a
 * direct click acts at once. Pause, time scale, input and modifiers are global state shared with
 * the chest screen.
 */
#include <gtest/gtest.h>

#include <regex>

#include "abilities/AbilityBox.h"
#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "abilities/MoneyBuff.h"
#include "core/GamePause.h"
#include "core/GlobalVar.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "player/PlayerData.h"

namespace gw {
namespace {

using abilitytest::AbilityBattle;

// Every card ability at the top level, so each card is the money filler.
void MaxEverything(AbilityBattle& battle) {
    // The levels are written directly, so no slot is filled and no event is raised. Abilities of
    // type Other are left out: the money card is among them and must stay available as the filler.
    for (Buff* buff : battle.controller->AllBuffs()) {
        if (buff->buffType != BuffType::Other) {
            buff->level = battle.controller->maxLevel;
        }
    }
}

int Amount(const std::string& text) {
    std::smatch m;
    // The whole text has to match: "Gives +45 money" yields 45. On a mismatch the match list is
    // empty, and -1 is returned so that the caller's range checks fail as well instead of stoi
    // throwing.
    EXPECT_TRUE(std::regex_match(text, m, std::regex("Gives \\+(\\d+) money"))) << text;
    return m.size() > 1 ? std::stoi(m[1]) : -1;
}

TEST(CardMenu, ThreeLevelsAtOnceGiveThreeMenusInARow) {
    AbilityBattle battle;
    ScriptedInput input;
    const Label& caption = *battle.ui->levelText.Get();
    battle.character.data->PickUpMoney(0, 600);  // level 1 to 4 with one coin
    ASSERT_EQ(GlobalVar::playerLevel, 4);
    ASSERT_TRUE(battle.ui->IsShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    std::vector<std::string> captions;
    int menus = 0;
    // The limit of 10 ends the loop if a menu should never close; the caption comparison below
    // then reports the surplus.
    while (battle.ui->IsShown() && menus < 10) {
        captions.push_back(caption.GetText());
        ++menus;
        input.TapKey(Key::Num1);
        battle.Step(2);
        if (battle.ui->IsShown()) {
            EXPECT_EQ(Time::TimeScale(), 0.0f) << "the next set pauses again at once";
        }
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Level 2", "Level 3", "Level 4"}));
    int levels = 0;
    // Money cards do not count, as they raise no level. Three sets with one card each must leave a
    // sum of 3 over all other abilities.
    for (Buff* buff : battle.controller->AllBuffs()) {
        levels += buff->buffType == BuffType::Other ? 0 : buff->level;
    }
    EXPECT_EQ(levels, 3) << "one card per level gained";
    // Time does not jump back to 1 when the menu closes but rises over several frames, so the
    // check has to wait.
    battle.Step(40);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the last card lets the battle ease back";
}

TEST(CardMenu, ALevelGainedWhileTheMenuShowsGetsItsOwnSet) {
    AbilityBattle battle;
    ScriptedInput input;
    battle.character.data->CheatLevelUp();
    ASSERT_EQ(battle.ui->levelText->GetText(), "Level 2");
    // Remembered by address: the same caption with a newly drawn card behind it would also be
    // wrong.
    const Buff* shown = battle.ui->lastRandomBuffs[0].Get();
    battle.character.data->CheatLevelUp();  // the debug key behind the menu
    EXPECT_EQ(battle.ui->levelText->GetText(), "Level 2") << "the shown set stays";
    EXPECT_EQ(battle.ui->lastRandomBuffs[0].Get(), shown);
    input.TapKey(Key::Num1);
    battle.Step(2);
    ASSERT_TRUE(battle.ui->IsShown()) << "the second level's set follows";
    EXPECT_EQ(battle.ui->levelText->GetText(), "Level 3");
    input.TapKey(Key::Num1);
    battle.Step(2);
    EXPECT_FALSE(battle.ui->IsShown());
}

TEST(CardMenu, CardsShowTitleTextStarsAndTheKindsColour) {
    AbilityBattle battle;
    Buff& shield = battle.Find("shield");
    for (int i = 0; i < 3; ++i) {
        battle.controller->ActivateBuff(shield);
    }
    // Leave the shield at level 3 and one gun card; the rest is money.
    MaxEverything(battle);
    // MaxEverything has just lifted the shield to the top as well, so its level is put back. That
    // leaves the shield and one gun as abilities that can still rise.
    shield.level = 3;
    battle.controller->guns[0]->level = 0;
    battle.character.data->CheatLevelUp();
    ASSERT_TRUE(battle.ui->IsShown());
    for (size_t i = 0; i < 3; ++i) {
        const Buff* card = battle.ui->lastRandomBuffs[i].Get();
        ASSERT_NE(card, nullptr);
        const AbilityBox& box = *battle.ui->abilityBoxes[i].Get();
        EXPECT_EQ(box.abilityNameTMP->GetText(), card->abilityTitle);
        int filled = 0;
        for (const Handle<Image>& star : box.stars) {
            filled += star->sprite == battle.ui->starSprites[1] ? 1 : 0;
        }
        // The stars show the level the card would lead to, not the current one: a new ability or
        // the money card at level 0 shows one star.
        EXPECT_EQ(filled, card->level + 1) << card->abilityTitle;
        const auto kind = static_cast<size_t>(card->buffType);
        EXPECT_EQ(box.abilityBoxTitleImage->color, battle.ui->titleBGColors[kind]);
        EXPECT_EQ(box.abilityImage->Shown(), card->icon);
        if (card == &shield) {
            EXPECT_EQ(filled, 4) << "an ability at level 3 shows four stars";
            EXPECT_EQ(box.abilityDescriptionTMP->GetText(), "Increase shield +350%");
        }
    }
}

TEST(CardMenu, ArrowsAndEnterOrTheNumberKeysTakeACard) {
    AbilityBattle battle;
    ScriptedInput input;
    battle.character.data->CheatLevelUp();
    ASSERT_TRUE(battle.ui->IsShown());
    // Kept before the choice, because the next level-up draws a new set into lastRandomBuffs.
    const Buff* third = battle.ui->lastRandomBuffs[2].Get();
    input.TapKey(Key::Down);
    battle.Step(2);
    input.TapKey(Key::Down);
    battle.Step(2);
    EXPECT_EQ(battle.ui->focusedCard, 2);
    EXPECT_TRUE(battle.ui->focusFrames[2]->ActiveSelf());
    EXPECT_FALSE(battle.ui->focusFrames[0]->ActiveSelf());
    input.TapKey(Key::Enter);
    battle.Step(2);
    EXPECT_FALSE(battle.ui->IsShown());
    EXPECT_EQ(third->level, 1);

    battle.character.data->CheatLevelUp();
    const Buff* second = battle.ui->lastRandomBuffs[1].Get();
    // The second draw may offer the ability taken a moment ago, already at level 1, so the test
    // compares with the level read here and not with a fixed number.
    const int before = second->level;
    input.TapKey(Key::Num2);
    battle.Step(2);
    EXPECT_EQ(second->level, before + 1);
    // A card press after the menu closed does nothing.
    battle.ui->OnClickAbility(0);
    EXPECT_EQ(second->level, before + 1);
}

// The pad's stick steps the highlight one card per push, either axis, like the arrows; a
// stick still pushed from running when the menu opens moves nothing until it comes back.
TEST(CardMenu, ThePadsStickStepsTheHighlightOncePerPush) {
    AbilityBattle battle;
    // The stick is fed before the level-up on purpose: the menu must find it already pushed when
    // it opens and wait for it to return to rest.
    Input::FeedGamepadStick({0.0f, -1.0f});  // running down the screen at the level-up
    battle.character.data->CheatLevelUp();
    ASSERT_TRUE(battle.ui->IsShown());
    // Two thresholds keep one push from counting twice. With the shipped push of 0.5 and rest of
    // 0.3, easing off to 0.5 does not arm the stick again, while 0.1 does. The smaller share on
    // the other axis, such as 0.3 beside 0.8, stays below the push value. Each row runs for one
    // frame, so their order is part of the test.
    const struct {
        Vec2 stick;
        int focused;
        const char* what;
    } steps[] = {
        {{0.0f, -1.0f}, 0, "held from before the menu: no jump"},
        {{0.0f, 0.0f}, 0, "back to rest"},
        {{0.0f, -0.9f}, 1, "down: the next card"},
        {{0.1f, -1.0f}, 1, "still pushed: one step per push"},
        {{0.0f, -0.5f}, 1, "eased off, not yet at rest"},
        {{0.0f, -0.9f}, 1, "pushed again without resting first"},
        {{0.0f, 0.1f}, 1, "at rest"},
        {{0.8f, 0.3f}, 2, "right: the next card"},
        {{0.0f, 0.0f}, 2, "at rest"},
        {{0.2f, 0.9f}, 1, "up: the card before"},
        {{0.0f, 0.0f}, 1, "at rest"},
        {{-0.7f, 0.0f}, 0, "left: the card before"},
        {{0.0f, 0.0f}, 0, "at rest"},
        {{-0.7f, 0.0f}, 2, "left from the first card wraps to the last"},
    };
    for (const auto& s : steps) {
        Input::FeedGamepadStick(s.stick);
        battle.Step(1);
        EXPECT_EQ(battle.ui->focusedCard, s.focused) << s.what;
    }
    EXPECT_TRUE(battle.ui->focusFrames[2]->ActiveSelf());
    // The fed stick position is static input state; left pushed, it could move the highlight in a
    // later test.
    Input::FeedGamepadStick({0.0f, 0.0f});
}

TEST(CardMenu, TheMoneyCardPaysWhatTheTappedCardShowedWithTheGoldModifierOnce) {
    for (const float gold : {0.0f, 10.0f}) {
        for (int tapped = 0; tapped < 3; ++tapped) {
            SCOPED_TRACE(testing::Message() << "gold " << gold << ", card " << tapped);
            // The seed changes with the tapped card, so the three positions are tried on different
            // draws.
            AbilityBattle battle(static_cast<uint32_t>(20 + tapped));
            // Set before the level-up, since the amounts are fixed when the cards are drawn and
            // their texts already include the modifier.
            GlobalVar::goldGainModifBuff = gold;
            MaxEverything(battle);
            battle.character.data->CheatLevelUp();
            const std::vector<std::string> texts = battle.CardTexts();
            std::vector<int> amounts;
            for (const std::string& t : texts) {
                amounts.push_back(Amount(t));
            }
            for (int a : amounts) {
                // Without gold the amounts run from 30 to 89. Ten percent more makes 33 and 97.9,
                // for which 98 is the upper bound; applied twice, the lowest amount would become
                // about 36 and the payment would no longer match the card.
                EXPECT_GE(a, gold > 0 ? 33 : 30);
                EXPECT_LE(a, gold > 0 ? 98 : 89);
            }
            const int money = GlobalVar::levelRewardedMoney;
            battle.ui->OnClickAbility(tapped);
            EXPECT_EQ(GlobalVar::levelRewardedMoney - money, amounts[static_cast<size_t>(tapped)])
                << "paid what the card showed";
            // The filler never gains a level, so it cannot reach the top and drop out of later
            // draws.
            EXPECT_EQ(battle.Find("money").level, 0);
        }
    }
}

TEST(CardMenu, TheChestScreenAndTheMenuTakeTurns) {
    AbilityBattle battle;
    ScriptedInput input;
    // The chest screen opened first: a level-up waits for it.
    ASSERT_TRUE(GamePause::Hold(PauseHolder::LevelChest));
    battle.character.data->CheatLevelUp();
    EXPECT_FALSE(battle.ui->IsShown()) << "never over the chest screen";
    EXPECT_TRUE(battle.ui->IsWaiting());
    battle.Step(5);
    EXPECT_FALSE(battle.ui->IsShown());
    GamePause::Release(PauseHolder::LevelChest);
    battle.Step();
    EXPECT_TRUE(battle.ui->IsShown()) << "the menu opens as the chest closes";
    battle.Step(60);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "and the battle stays paused for it";
    EXPECT_EQ(battle.ui->levelText->GetText(), "Level 2");

    // The menu is open: the chest screen must wait, and the card does not resume it.
    EXPECT_FALSE(GamePause::Hold(PauseHolder::LevelChest));
    input.TapKey(Key::Num1);
    battle.Step(2);
    EXPECT_FALSE(battle.ui->IsShown());
    // Taken while time is still easing back after the card. The ease must give way to the new
    // holder, which the 60 frames below would reveal by a time scale above 0.
    ASSERT_TRUE(GamePause::Hold(PauseHolder::LevelChest)) << "free once the menu closed";
    battle.Step(60);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the chest holds the battle after the card";
    GamePause::Release(PauseHolder::LevelChest);
    battle.Step(60);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(CardMenu, IconLinesFollowTheSlotsAndClearAtTheReset) {
    AbilityBattle battle;
    BuffController& c = *battle.controller;
    c.ActivateBuff(battle.Find("shield"));
    c.ActivateBuff(battle.Find("armor"));
    // Taking the shield again raises its level but uses no further slot, so the third place stays
    // transparent. The gun taken next appears in neither line.
    c.ActivateBuff(battle.Find("shield"));
    c.ActivateBuff(*c.guns[0].Get());
    ASSERT_EQ(battle.ui->passiveImages.size(), 6u);
    EXPECT_EQ(battle.ui->passiveImages[0]->Shown(), battle.Find("shield").icon);
    EXPECT_EQ(battle.ui->passiveImages[1]->Shown(), battle.Find("armor").icon);
    EXPECT_EQ(battle.ui->passiveImages[2]->Shown(), battle.ui->transparentSprite);
    for (const Handle<AbilityIcon>& icon : battle.ui->activeImages) {
        EXPECT_EQ(icon->Shown(), battle.ui->transparentSprite) << "no active taken";
    }
    c._Reset();
    EXPECT_EQ(battle.ui->passiveImages[0]->Shown(), battle.ui->transparentSprite);
}

}  // namespace
}  // namespace gw
