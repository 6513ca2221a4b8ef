// The chest screen in a whole battle: how many rays a chest draws, the rays, the count-up
// on real time while game time stands still, the money and the upgrades per ray, chests in
// line, and the chest pickup that opens it.

#include <gtest/gtest.h>

#include <map>

#include "abilities/AbilityBox.h"
#include "abilities/Buff.h"
#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "core/GamePause.h"
#include "core/GlobalVar.h"
#include "core/LevelManager.h"
#include "game/world/ScreensTestSupport.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/PoolChest.h"
#include "world/LevelChest.h"

namespace gw {
namespace {

using screenstest::Game;

// Tests count real time in frames, at 60 a second, so a wait of 10 * kSecond is 600 frames.
constexpr int kSecond = 60;  // frames

// Finds a passive by its ability name and activates it through the controller until it reaches
// `level`; one already higher is left alone. Returns null if the name is not in the list. `level`
// must be within the ability's reach, since the loop ends only when activation has raised it that
// far.
Buff* HeldPassive(const std::string& name, int32_t level) {
    BuffController* buffs = Player::instance->GetBuffController();
    for (const Handle<Buff>& handle : buffs->passive) {
        Buff* buff = handle.Get();
        if (buff && buff->abilityName == name) {
            while (buff->level < level) {
                buffs->ActivateBuff(*buff);
            }
            return buff;
        }
    }
    return nullptr;
}

// A ray whose handle is empty counts as not shown. `i` must be a valid index into raysGO.
bool RayShown(const LevelChest& chest, int i) {
    const GameObject* ray = chest.raysGO[static_cast<size_t>(i)].Get();
    return ray && ray->ActiveSelf();
}

TEST(LevelChestTest, RayCountsOverASeededRunFollowTheirChances) {
    Game game;
    LevelChest& chest = game.Chest();
    Random::Seed(2024);
    std::map<int32_t, int> counts;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[chest.RandomRaysCount()];
    }
    // Must come before the lookups below, because operator[] would add a missing key and change
    // the size.
    EXPECT_EQ(counts.size(), 3u) << "only one, three or five rays";
    EXPECT_NEAR(counts[5] / double(kDraws), 0.1, 0.01);
    EXPECT_NEAR(counts[3] / double(kDraws), 0.9 * 0.25, 0.012);
    EXPECT_NEAR(counts[1] / double(kDraws), 0.675, 0.015);
}

TEST(LevelChestTest, AnOpeningShowsItsRaysCountsUpOnRealTimeAndGivesAnUpgradePerRay) {
    struct Case {
        int32_t rays;
        // The first entry is the chance of five rays, the second that of three when five fails.
        // Zeros and ones make the result certain: {0, 1} gives three, {0, 0} gives one.
        std::array<float, 2> chance;  // forces the draw
        float seconds;                // of the count-up
    };
    const Case cases[] = {
        {1, {0.0f, 0.0f}, 5.0f}, {3, {0.0f, 1.0f}, 6.0f}, {5, {1.0f, 0.0f}, 7.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rays) + " rays");
        Game game;
        // Two abilities are needed for the five-ray case: armor tops out at level 4, so from level
        // 1 it could take just three upgrades, and further rays would pay money instead and upset
        // the sum checked below.
        Buff* armor = HeldPassive("armor", 1);
        Buff* hp = HeldPassive("hp", 1);
        ASSERT_TRUE(armor && hp);
        LevelChest& chest = game.Chest();
        chest.raysChance = c.chance;
        game.Vitals().PickUpChest();
        ASSERT_TRUE(chest.IsShown());
        EXPECT_EQ(chest.openButtonTMP->GetText(), "OPEN");
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        // Taken while the screen already holds time still, so it can be compared for exact
        // equality at the end.
        const double gameTime = Time::GameTime();
        game.Key(Key::Enter);
        ASSERT_EQ(chest.Phase(), 1);
        EXPECT_FALSE(chest.openButtonGO->ActiveSelf()) << "the opening cannot start twice";

        // Frame f after the press, at 60 frames a second of real time.
        std::array<int, 5> appeared{-1, -1, -1, -1, -1};
        // In these records -1 means not seen yet; the first frame that shows the event is kept.
        int credited = -1;
        int upgraded = -1;
        int32_t halfway = -1;
        // The count-up starts half a second after the press. For one ray halfway is (0.5 + 2.5) *
        // 60 = frame 180.
        const int halfFrame = static_cast<int>((0.5f + c.seconds * 0.5f) * kSecond);
        // Runs past the end of the count-up to catch the upgrades too. With one ray the credit is
        // due near frame 330, the upgrade near 390, and the loop ends at 480.
        for (int f = 1; f <= static_cast<int>((c.seconds + 3.0f) * kSecond); ++f) {
            for (int i = 0; i < 5; ++i) {
                if (appeared[i] < 0 && RayShown(chest, i)) {
                    appeared[i] = f;
                }
            }
            if (credited < 0 && GlobalVar::levelRewardedMoney > 0) {
                credited = f;
            }
            if (upgraded < 0 && armor->level + hp->level > 2) {
                upgraded = f;
            }
            if (f == halfFrame) {
                halfway = chest.chestMoney;
            }
            // Stepped last, so the readings for frame f are taken before that frame runs. The
            // tolerances of two or three frames absorb such offsets.
            game.Frames(1);
        }
        const int32_t sum = chest.DrawnMoney();
        EXPECT_GE(sum, 150);
        EXPECT_LT(sum, 450);
        EXPECT_EQ(chest.chestMoneyTMP->GetText(), std::to_string(sum)) << "ends on the sum";
        EXPECT_NEAR(halfway, sum / 2, sum * 0.05) << "halfway through, half the sum";
        EXPECT_EQ(GlobalVar::levelRewardedMoney, sum) << "credited once, no experience";
        EXPECT_NEAR(credited, (0.5 + c.seconds) * kSecond, 3);
        EXPECT_NEAR(upgraded, credited + kSecond, 3) << "the upgrades a second later";
        EXPECT_EQ(armor->level + hp->level, 2 + c.rays) << "one upgrade per ray";
        for (int i = 0; i < 5; ++i) {
            if (i >= c.rays) {
                EXPECT_EQ(appeared[i], -1) << "ray " << i;
                continue;
            }
            // Rays appear in groups a second apart: the first near frame 30, the next two near 90,
            // the last two near 150.
            const double at = i == 0 ? 0.5 : (i <= 2 ? 1.5 : 2.5);
            EXPECT_NEAR(appeared[i], at * kSecond, 2) << "ray " << i;
            const BuffIcon& shown = chest.raysIcons[static_cast<size_t>(i)]->Shown();
            // Either ability may be drawn for a ray, so both icons are accepted.
            EXPECT_TRUE(shown == armor->icon || shown == hp->icon) << "ray " << i;
        }
        EXPECT_EQ(Time::GameTime(), gameTime) << "game time stood still";
        EXPECT_EQ(chest.openButtonTMP->GetText(), "DONE");
        ASSERT_TRUE(game.Tap("ChestButton"));
        EXPECT_FALSE(chest.IsShown());
        game.Frames(kSecond);
        EXPECT_EQ(Time::TimeScale(), 1.0f) << "the battle eased back";
        chest.OnClickOpenButton();  // after DONE the screen stays closed
        EXPECT_FALSE(chest.IsShown());
    }
}

// Armor at level 4 has nothing left to gain, so the rays fall back to the money card, others[0].
// Its payout comes on top of the drawn sum, hence the strict comparison.
TEST(LevelChestTest, WithEveryHeldAbilityAtTheTopEachRayPaysTheMoneyCard) {
    Game game;
    Buff* armor = HeldPassive("armor", 4);
    ASSERT_NE(armor, nullptr);
    LevelChest& chest = game.Chest();
    chest.raysChance = {0.0f, 1.0f};  // three rays
    chest.Show();
    game.Key(Key::Enter);
    // Three rays need about 0.5 + 6 + 1 = 7.5 seconds to reach phase 2, well inside the limit of
    // 10.
    ASSERT_TRUE(game.RunUntil([&] { return chest.Phase() == 2; }, 10 * kSecond));
    EXPECT_EQ(armor->level, 4);
    Buff* money = Player::instance->GetBuffController()->others[0].Get();
    ASSERT_NE(money, nullptr);
    EXPECT_GT(GlobalVar::levelRewardedMoney, chest.DrawnMoney()) << "the money cards paid too";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(chest.raysIcons[static_cast<size_t>(i)]->Shown() == money->icon);
    }
}

TEST(LevelChestTest, TwoChestsInOneStepOpenOneAfterTheOtherAndBothPay) {
    Game game;
    Buff* armor = HeldPassive("armor", 1);  // each ray upgrades it, so only chests pay
    ASSERT_NE(armor, nullptr);
    LevelChest& chest = game.Chest();
    chest.raysChance = {0.0f, 0.0f};
    game.Vitals().PickUpChest();
    chest.Show();
    EXPECT_EQ(chest.Waiting(), 1) << "the second chest waits its turn";
    int32_t paid = 0;
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(chest.IsShown()) << "chest " << n;
        EXPECT_EQ(chest.Phase(), 0);
        game.Key(Key::Enter);
        ASSERT_TRUE(game.RunUntil([&] { return chest.Phase() == 2; }, 10 * kSecond));
        // Read before DONE is pressed, since the next chest opens on that press and has a sum of
        // its own.
        paid += chest.DrawnMoney();
        game.Key(Key::Enter);  // DONE
        EXPECT_EQ(Time::TimeScale(), 0.0f) << "no easing in between the chests";
    }
    EXPECT_FALSE(chest.IsShown());
    EXPECT_EQ(GlobalVar::levelRewardedMoney, paid) << "both chests' money, nothing lost";
    EXPECT_EQ(armor->level, 3) << "both chests' rays";
    game.Frames(kSecond);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// Covers two ways to a late opening: a Show made while the card menu is up, and a chest lying on
// the ground that cannot be collected until time runs again.
TEST(LevelChestTest, AChestWaitsForTheCardMenuAndTheChestPickupOpensIt) {
    Game game;
    BuffUI* menu = Player::instance->GetBuffController()->buffUI.Get();
    ASSERT_NE(menu, nullptr);
    LevelChest& chest = game.Chest();
    game.Vitals().CheatLevelUp();
    ASSERT_TRUE(menu->IsShown());
    // A boss's chest, dropped at the character's feet: the magnet brings it in.
    GamePause::Release(PauseHolder::CardMenu);
    // The menu is still shown here, but with its hold released game time can run for a second
    // before the chest is dropped.
    game.Frames(kSecond);
    LevelManager::instance->poolChest->SpawnChest(Player::instance->CurrentPosition() +
                                                  Vec3{0.5f, 0.0f, 0.0f});
    // Restores the hold the menu took, so the dropped chest stays on the ground and closing the
    // menu has a hold to release.
    GamePause::Hold(PauseHolder::CardMenu);
    chest.Show();
    EXPECT_FALSE(chest.IsShown()) << "not over the card menu";
    menu->OnClickAbility(0);
    game.Frames(2);
    EXPECT_TRUE(chest.IsShown()) << "opens once the menu closed";
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    game.Key(Key::Enter);
    ASSERT_TRUE(game.RunUntil([&] { return chest.Phase() == 2; }, 10 * kSecond));
    // DONE on the waiting chest. Show was called just once, so the next opening has to come from
    // the pickup.
    game.Key(Key::Enter);
    // The dropped chest: picked up as the battle runs again, it opens the screen itself.
    ASSERT_TRUE(game.RunUntil([&] { return chest.IsShown(); }, 5 * kSecond));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

}  // namespace
}  // namespace gw
