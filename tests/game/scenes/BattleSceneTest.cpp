/*
 * Builds the whole battle scene and drives it with scripted input, checking that player, floor,
 * HUD, card menu, coin pool and health work together. The long test is one continuous run: each
 * part starts from the state the last one left, so its blocks can't be reordered freely. Much of
 * what it reads is global, such as the player level, the rewarded money and the time scale, so it
 * compares with values taken just before an action. Two other tests cover the layer table and how
 * the content loader reports a broken file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "core/GlobalVar.h"
#include "core/LevelManager.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/content/Content.h"
#include "platform/input/Joystick.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Label.h"
#include "player/Money.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/PoolMoney.h"
#include "scenes/BattleContent.h"
#include "scenes/BattleScene.h"
#include "scenes/Layers.h"
#include "world/DamageTextSpawner.h"
#include "world/HealthBar.h"
#include "world/LevelBar.h"
#include "world/LevelScrolling.h"

namespace gw {
namespace {

// Comparing a mask with one layer's bit proves both that the pair meets and that nothing else
// does. Collides would prove only the first, so it serves for the layers where just a single pair
// matters.
TEST(BattleLayers, TheMagnetMeetsOnlyPickupsAndHurtingVolumesOnlyEnemies) {
    PhysicsLayers l;
    layers::ConfigureBattleLayers(l);
    EXPECT_EQ(l.CollisionMask(layers::Magnet), LayerBit(layers::Pickup));
    EXPECT_EQ(l.CollisionMask(layers::Pickup), LayerBit(layers::Magnet));
    EXPECT_EQ(l.CollisionMask(layers::Projectile), LayerBit(layers::Enemy));
    EXPECT_EQ(l.CollisionMask(layers::Ability), LayerBit(layers::Enemy));
    EXPECT_EQ(l.CollisionMask(layers::Respawn), LayerBit(layers::Enemy));
    EXPECT_TRUE(l.Collides(layers::Character, layers::Enemy));
    EXPECT_TRUE(l.Collides(layers::Enemy, layers::Enemy));
    EXPECT_FALSE(l.Collides(layers::Character, layers::Pickup));
    EXPECT_EQ(l.NameToLayer("Enemy"), layers::Enemy);
}

TEST(BattleScene, TheCharacterRunsOverTheFloorAndTheHudShowsItsNumbers) {
    playertest::World world;
    LogCapture log;
    BattleScene scene = BuildBattleScene(world.runtime);
    // The message reads the first log entry only when there is one, as the entries may be empty
    // when the check passes.
    EXPECT_EQ(log.Count(LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].text);
    ASSERT_NE(scene.player, nullptr);
    world.Step();
    EXPECT_EQ(LevelManager::instance.Get(), scene.levelManager);
    EXPECT_EQ(scene.poolMoney->moneys.Size(), 50u) << "the set-up filled the pools";
    EXPECT_EQ(scene.damageTextSpawner->damageTexts.Size(), 60u);
    EXPECT_EQ(scene.hud.healthBar->heathTMP->GetText(), "250");
    EXPECT_EQ(scene.hud.levelBar->levelTMP->GetText(), "Lv.1");

    ScriptedInput input;
    input.SetAxes({1, 0});
    // Eight seconds at 4 units a second would give 32 units on a free path. The limit of 26 leaves
    // 6 units for enemies that block the way.
    world.Step(400);  // 8 s at 4 units/s; the enemies may get in the way a little
    const Vec3 at = scene.player->CurrentPosition();
    EXPECT_GT(at.x, 26.0f);
    // The tiles are the content's size, and the square shifts only a whole tile out.
    EXPECT_EQ(scene.floor->sizeThreePlatform, 3.0f * scene.floor->sizePlatform);
    // Platforms 4 and 5 are neighbours along x. Their distance must still be one tile after the
    // run, which shows that a shift moves the tiles without opening a gap.
    EXPECT_EQ(scene.floor->platgorms[5]->transform().Position().x -
                  scene.floor->platgorms[4]->transform().Position().x,
              scene.floor->sizePlatform);
    // The expected shift follows from where the player really ended up, so the check holds for a
    // tile longer or shorter than the run.
    EXPECT_EQ(scene.floor->verticalModif, at.x > scene.floor->sizePlatform ? 1 : 0);
    EXPECT_EQ(scene.movingWithPlayer->transform().Position(), at);
    const Vec3 forward = scene.rig.rotator->transform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-2f) << "the body turned to the run";

    // The level is read just before the key press because kills during the run may already have
    // raised it.
    const int level = GlobalVar::playerLevel;
    input.TapKey(Key::T);
    world.Step();
    EXPECT_EQ(GlobalVar::playerLevel, level + 1);
    EXPECT_EQ(scene.hud.levelBar->levelTMP->GetText(), "Lv." + std::to_string(level + 1));
    // The level-up opened the card menu over a paused battle; a card key takes a card.
    const BuffUI* menu = scene.player->GetBuffController()->buffUI.Get();
    ASSERT_TRUE(menu && menu->IsShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    input.TapKey(Key::Num1);
    // The time scale climbs back from 0 gradually, so the test gives it 40 steps before it expects
    // exactly 1.
    world.Step(40);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the battle eased back";

    const int money = GlobalVar::levelRewardedMoney;
    // The coin lands one unit beside the player, and no step runs before the search below, so it
    // still lies exactly where it was spawned and can be told apart by position.
    const Vec3 drop = scene.player->CurrentPosition() + Vec3{1.0f, 0, 0};
    scene.poolMoney->SpawnMoney(drop, 7, 0);
    Money* coin = nullptr;  // enemies killed on the way may have taken earlier coins
    for (const Handle<Money>& m : scene.poolMoney->moneys) {
        if (HorizontalDistance(m->transform().Position(), drop) < 1e-4f) {
            coin = m.Get();
        }
    }
    ASSERT_NE(coin, nullptr);
    input.SetAxes({0, 0});
    world.Step(30);
    EXPECT_FALSE(coin->gameObject().ActiveSelf()) << "the magnet pulled the coin in";
    // At least 7 more, not exactly 7, since coins from killed enemies may be picked up in the same
    // 30 steps.
    EXPECT_GE(GlobalVar::levelRewardedMoney, money + 7);

    PlayerData& vitals = *scene.player->GetPlayerData();
    const int health = vitals.health;
    // No step follows the damage: the health text must change within the call itself.
    vitals.TakeDamage(30);
    EXPECT_EQ(scene.hud.healthBar->heathTMP->GetText(), std::to_string(health - 30));
}

TEST(BattleContent, ABrokenFileNamesTheFileTheFieldAndTheValue) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("gw-battle-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // All four files are copied so that the folder is complete and the broken pickups.json written
    // next is the one thing that can make the load fail.
    for (const char* name : {"player.json", "pickups.json", "floor.json", "hud.json"}) {
        std::filesystem::copy_file(ContentPath(name), folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    {
        std::ofstream out(folder / "pickups.json");
        out << R"({"coinCount": 0, "chestCount": 8, "coinRadius": 0.4, "chestRadius": 0.7,
                  "coinColor": "#FFC82E", "chestColor": "gold", "chestTrimColor": "#FFD54A"})";
    }
    BattleContent content;
    std::string error;
    EXPECT_FALSE(LoadBattleContent(folder.string(), content, error));
    EXPECT_NE(error.find("pickups.json"), std::string::npos) << error;
    EXPECT_NE(error.find("coinCount"), std::string::npos) << error;
    EXPECT_NE(error.find("0"), std::string::npos) << error;
    // The file asks for 0 coins, so a count of 50 shows that the refused value never reached the
    // caller's content.
    EXPECT_EQ(content.pickups.coinCount, 50) << "a failed file keeps the shipped values";

    {
        std::ofstream out(folder / "hud.json");
        out << R"({"numberColors": ["#FFFFFF"]})";
    }
    PickupsContent pickups;
    HudContent hud;
    EXPECT_FALSE(LoadHudContent((folder / "hud.json").string(), hud, error));
    EXPECT_NE(error.find("hud.json"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gw
