// The battle's screens in a whole game: the reward and the save, the end that happens once,
// a save that fails there, the magnet after a win, the pause panel (button, keys, focus) over the
// modal screens, and the give-up.

#include <gtest/gtest.h>

#include <filesystem>

#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "core/GameManager.h"
#include "core/GamePause.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "core/LevelManager.h"
#include "core/SaveManager.h"
#include "game/world/ScreensTestSupport.h"
#include "lobby/LobbyContent.h"
#include "platform/runtime/Time.h"
#include "platform/storage/FaultyFileBackend.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/Money.h"
#include "player/PickUpCollector.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/PoolMoney.h"
#include "scenes/LobbyScene.h"
#include "world/LevelChest.h"
#include "world/LevelReward.h"
#include "world/LevelUI.h"
#include "world/RewardBlock.h"

namespace gw {
namespace {

using screenstest::Game;

constexpr int kSecond = 60;  // frames

std::vector<std::string> RewardLines(const Game& game) {
    std::vector<std::string> lines;
    const GameObject* list = game.Reward().content.Get();
    if (!list) {
        return lines;
    }
    for (const Transform* child : list->transform().Children()) {
        if (const RewardBlock* block = child->gameObject().GetComponent<RewardBlock>()) {
            lines.push_back(block->count->GetText());
        }
    }
    return lines;
}

int32_t SavedMoney() {
    return SaveManager::LoadGameData().money;
}

TEST(BattleScreensTest, TheEndPanelPaysTheRewardOnceAndWritesTheSaveFile) {
    struct Case {
        const char* name;
        bool complete;
        int32_t collected;
        int32_t bank;
        std::vector<std::string> lines;
        int32_t paid;
        std::string counter;  // the HUD's abbreviated money
    };
    const Case cases[] = {
        {"a completed level pays 5000 and the money collected",
         true,
         1234,
         700,
         {"5000", "1234"},
         6234,
         "1.2K"},
        {"a failed level pays the money collected alone", false, 1234, 700, {"1234"}, 1234, "1.2K"},
        {"a failed level with nothing collected shows one line of 0", false, 0, 700, {"0"}, 0, "0"},
        {"a reward of 1500 reads in full, the counter abbreviates it",
         false,
         1500,
         0,
         {"1500"},
         1500,
         "1.5K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(true, c.bank);
        // The lobby copied the stored bank at its start; the reward adds to the record.
        EXPECT_EQ(GlobalVar::money, c.bank);
        game.Vitals().PickUpMoney(c.collected, 0);
        EXPECT_EQ(game.Ui().rewardedMoneyTMP->GetText(), c.counter);
        game.Ui().killsTMP->SetText("0");
        GlobalVar::levelKills = 17;
        GlobalVar::playerLevel = 7;
        game.Reward().timerTMP->SetText("01:23");
        std::filesystem::remove(game.SavePath());
        if (c.complete) {
            GlobalEventManager::LevelComplete();
        } else {
            game.Vitals().TakeDamage(100000);
        }
        game.Reward().timerTMP->SetText("01:26");  // the clock runs on; the panel keeps 01:23
        EXPECT_FALSE(game.Shown("Hud")) << "the HUD goes at once";
        const double end = Time::GameTime();
        game.Frames(kSecond);
        EXPECT_FALSE(std::filesystem::exists(game.SavePath())) << "nothing is written before";
        ASSERT_TRUE(game.RunUntil([&] { return game.Reward().Paid(); }, 5 * kSecond));
        EXPECT_NEAR(Time::GameTime() - end, 3.0, 0.05) << "the panel waits three seconds";
        EXPECT_TRUE(game.Shown("ContinueButton"));
        EXPECT_EQ(game.Reward().completeTMP->GetText(), c.complete ? "COMPLETE" : "FAILED");
        EXPECT_EQ(game.Reward().timeTMP->GetText(), "01:23");
        EXPECT_EQ(game.Reward().killsTMP->GetText(), "17");
        EXPECT_EQ(game.Reward().playerLevelTMP->GetText(), "Level 7");
        EXPECT_EQ(RewardLines(game), c.lines);
        EXPECT_EQ(GlobalVar::money, c.bank + c.paid);
        EXPECT_EQ(GameManager::instance->saveData.money, c.bank + c.paid);
        ASSERT_TRUE(std::filesystem::exists(game.SavePath())) << "written even for a reward of 0";
        EXPECT_EQ(SavedMoney(), c.bank + c.paid) << "the file holds the new bank";

        // A second end (a late blast on the last boss, a hit after the win) pays nothing and
        // writes nothing.
        std::filesystem::remove(game.SavePath());
        GlobalEventManager::LevelComplete();
        game.Vitals().TakeDamage(100000);
        GlobalEventManager::PlayerDead();
        game.Frames(4 * kSecond);
        EXPECT_EQ(RewardLines(game), c.lines);
        EXPECT_EQ(GlobalVar::money, c.bank + c.paid);
        EXPECT_EQ(game.Reward().completeTMP->GetText(), c.complete ? "COMPLETE" : "FAILED");
        EXPECT_FALSE(std::filesystem::exists(game.SavePath())) << "the save was written once";
    }
}

// A full disk at the end: the bank in memory holds the reward, the panel says in the
// lobby's words that it is not saved, and the line goes once the boot object's retry
// reaches the file.
TEST(BattleScreensTest, AFailedSaveOnTheEndPanelSaysSoUntilTheRetryWritesIt) {
    FaultyFileBackend files;
    Storage::SetBackendForTesting(&files);
    {
        Game game(true, 700);
        game.Vitals().PickUpMoney(300, 0);
        const auto height = [&] {
            return game.Reward().panelStack->GetComponent<RectTransform>()->sizeDelta.y;
        };
        const float fitted = height();
        EXPECT_FALSE(game.Shown("SaveWarning"));
        files.FailAlways(WriteStep::Write);
        game.Vitals().TakeDamage(100000);
        ASSERT_TRUE(game.RunUntil([&] { return game.Reward().Paid(); }, 5 * kSecond));
        game.Frames(1);
        EXPECT_EQ(GlobalVar::money, 1000) << "the bank in memory keeps the reward";
        EXPECT_EQ(SaveManager::ReadFile(game.SavePath()).data.money, 700);
        EXPECT_TRUE(game.Shown("SaveWarning"));
        EXPECT_FALSE(game.Reward().saveFailedTMP->GetText().empty());
        EXPECT_EQ(game.Reward().saveFailedTMP->GetText(), LobbyContentOf(nullptr).texts.saveFailed);
        EXPECT_GT(height(), fitted) << "the panel makes room for the line";

        game.Frames(12 * kSecond);
        EXPECT_TRUE(game.Shown("SaveWarning")) << "the disk is still full";
        files.Heal();
        game.Frames(12 * kSecond);
        EXPECT_FALSE(game.Shown("SaveWarning")) << "the retry reached the file";
        EXPECT_EQ(SaveManager::ReadFile(game.SavePath()).data.money, 1000);
        EXPECT_EQ(height(), fitted);
        EXPECT_TRUE(game.Shown("ContinueButton"));
    }
    Storage::SetBackendForTesting(nullptr);
    SaveManager::ResetForTesting();
}

// After a win the character lives on and its magnet would keep pulling: a coin that lands
// in the wait before the panel is paid with the rest, one still flying when the panel pays
// stays where it is, so the panel's lines, the bank and the level all agree.
TEST(BattleScreensTest, AWonBattlePaysTheCoinsThatLandedAndLeavesTheLateOnesFlying) {
    struct Case {
        const char* name;
        double spawnedAfter;  // seconds after the win
        float magnet;         // the magnet's radius (an ability makes it larger)
        float distance;       // from the character, inside the magnet
        bool paid;
    };
    const Case cases[] = {
        {"a coin that lands in the wait is paid", 0.0, 1.25f, 1.0f, true},
        {"a coin still flying when the panel pays stays out", 2.9, 5.0f, 4.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(true, 700);
        PickUpCollector& magnet = *Player::instance->GetPickUpCollector();
        PoolMoney& coins = *LevelManager::instance->poolMoney.Get();
        const int32_t experience = game.Vitals().experience;
        GlobalEventManager::LevelComplete();
        const double end = Time::GameTime();
        ASSERT_TRUE(
            game.RunUntil([&] { return Time::GameTime() - end >= c.spawnedAfter; }, 4 * kSecond));
        Money& coin = *coins.moneys.Take();
        const Vec3 at = Player::instance->CurrentPosition();
        coin.Spawn({at.x + c.distance, 0.0f, at.z}, 40, 10);
        magnet.MagneticRadius(c.magnet);  // the magnet touches it in the next step
        ASSERT_TRUE(game.RunUntil([&] { return game.Reward().Paid(); }, 5 * kSecond));
        game.Frames(3 * kSecond);
        const int32_t collected = c.paid ? 40 : 0;
        EXPECT_EQ(RewardLines(game), (std::vector<std::string>{"5000", std::to_string(collected)}));
        EXPECT_EQ(GlobalVar::levelRewardedMoney, collected) << "nothing is credited after the pay";
        EXPECT_EQ(GlobalVar::money, 700 + 5000 + collected);
        EXPECT_EQ(SaveManager::ReadFile(game.SavePath()).data.money, 700 + 5000 + collected);
        EXPECT_EQ(game.Vitals().experience, experience + (c.paid ? 10 : 0));
        EXPECT_EQ(coin.gameObject().ActiveSelf(), !c.paid) << "a late coin stays where it is";
        EXPECT_TRUE(magnet.PullStopped());
    }
}

TEST(BattleScreensTest, TheContinueButtonFadesBackToTheLobbyOnce) {
    Game game;
    game.Vitals().TakeDamage(100000);
    ASSERT_TRUE(game.RunUntil([&] { return game.Reward().Paid(); }, 4 * kSecond));
    game.Frames(2);
    ASSERT_TRUE(game.Tap("ContinueButton"));
    game.Tap("ContinueButton");  // a second press starts no second fade
    ASSERT_TRUE(game.RunUntil([&] { return game.runtime.ActiveSceneIndex() == 0; }, 3 * kSecond));
    EXPECT_TRUE(game.Shown("BattleButton"));
    game.Frames(3 * kSecond);
    EXPECT_EQ(game.runtime.ActiveSceneIndex(), 0);
}

TEST(BattleScreensTest, GivingUpFromThePausePanelResumesAndEndsTheBattleAsFailed) {
    Game game(true, 100);
    game.Vitals().PickUpMoney(40, 0);
    ASSERT_TRUE(game.Tap("PauseButton"));
    EXPECT_TRUE(game.Ui().IsPaused());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    const double frozen = Time::GameTime();
    game.Frames(kSecond);
    EXPECT_EQ(Time::GameTime(), frozen) << "game time stands still behind the panel";
    ASSERT_TRUE(game.Tap("GiveUpButton"));
    EXPECT_FALSE(game.Ui().IsPaused());
    EXPECT_TRUE(game.Vitals().isDead);
    EXPECT_TRUE(GlobalVar::playerDead);
    EXPECT_TRUE(game.Ui().BattleEnded());
    game.Tap("PauseButton");  // the HUD is gone; a pause after the end is refused anyway
    game.Ui().OnClickPause();
    EXPECT_FALSE(game.Ui().IsPaused());
    ASSERT_TRUE(game.RunUntil([&] { return game.Reward().Paid(); }, 5 * kSecond))
        << "the eased resume lets the end panel's delay run";
    EXPECT_EQ(game.Reward().completeTMP->GetText(), "FAILED");
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(SavedMoney(), 140);
}

TEST(BattleScreensTest, EscAndPTogglePauseAndTheBattleWaitsForThePlayerAfterAFocusLoss) {
    Game game;
    game.Key(Key::Escape);
    EXPECT_TRUE(game.Ui().IsPaused());
    game.Key(Key::Escape);
    EXPECT_FALSE(game.Ui().IsPaused());
    game.Key(Key::P);
    EXPECT_TRUE(game.Ui().IsPaused());
    game.Key(Key::P);
    EXPECT_FALSE(game.Ui().IsPaused());
    game.Frames(kSecond);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    game.SetFocused(false);
    game.Frames(1);
    EXPECT_TRUE(game.Ui().IsPaused()) << "the app in the background opens the pause panel";
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    game.Frames(kSecond);
    game.SetFocused(true);
    game.Frames(kSecond);
    EXPECT_TRUE(game.Ui().IsPaused()) << "back in front, the panel waits for the player";
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    ASSERT_TRUE(game.Tap("ResumeButton"));
    game.Frames(kSecond);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(BattleScreensTest, AFocusLossDuringTheCardMenuKeepsTheMenuAndItsPause) {
    Game game;
    BuffController* buffs = Player::instance->GetBuffController();
    ASSERT_NE(buffs, nullptr);
    BuffUI* menu = buffs->buffUI.Get();
    ASSERT_NE(menu, nullptr);
    game.Vitals().CheatLevelUp();
    ASSERT_TRUE(menu->IsShown());
    game.SetFocused(false);
    game.Frames(2);
    EXPECT_TRUE(game.Ui().IsPaused());
    game.SetFocused(true);
    game.Frames(2);
    game.Key(Key::Num1);  // under the pause panel, a card key takes nothing
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(GlobalVar::playerLevel, 2);
    game.Key(Key::Escape);  // resume from the pause panel
    EXPECT_FALSE(game.Ui().IsPaused());
    game.Frames(kSecond);
    EXPECT_TRUE(menu->IsShown()) << "the card menu is still there";
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "and still holds the battle";
    game.Key(Key::Num1);
    game.Frames(kSecond);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(BattleScreensTest, AFocusLossDuringTheChestScreenKeepsTheChestAndItsPause) {
    Game game;
    LevelChest& chest = game.Chest();
    chest.Show();
    ASSERT_TRUE(chest.IsShown());
    game.SetFocused(false);
    game.Frames(2);
    ASSERT_TRUE(game.Ui().IsPaused());
    // The pause panel above takes the keys: Enter does not open the chest under it.
    game.SetFocused(true);
    game.Key(Key::Enter);
    EXPECT_EQ(chest.Phase(), 0);
    ASSERT_TRUE(game.Tap("ResumeButton"));
    game.Frames(kSecond);
    EXPECT_TRUE(chest.IsShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the chest still holds the battle";
    game.Key(Key::Enter);
    EXPECT_EQ(chest.Phase(), 1) << "the chest opens";
    ASSERT_TRUE(game.RunUntil([&] { return chest.Phase() == 2; }, 12 * kSecond));
    ASSERT_TRUE(game.Tap("ChestButton"));
    game.Frames(kSecond);
    EXPECT_FALSE(chest.IsShown());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(BattleScreensTest, AGiveUpOverTheChestClosesItCreditsItsMoneyAndStillEnds) {
    Game game;
    LevelChest& chest = game.Chest();
    chest.Show();
    game.Key(Key::Enter);
    ASSERT_TRUE(game.RunUntil([&] { return chest.DrawnMoney() > 0; }, 2 * kSecond));
    const int32_t drawn = chest.DrawnMoney();
    game.Key(Key::Escape);
    ASSERT_TRUE(game.Tap("GiveUpButton"));
    EXPECT_FALSE(chest.IsShown());
    EXPECT_EQ(GlobalVar::levelRewardedMoney, drawn) << "the drawn money is not lost";
    chest.Show();  // a chest after the end opens nothing
    EXPECT_FALSE(chest.IsShown());
    ASSERT_TRUE(game.RunUntil([&] { return game.Reward().Paid(); }, 5 * kSecond));
    EXPECT_EQ(SavedMoney(), drawn);
}

}  // namespace
}  // namespace gw
