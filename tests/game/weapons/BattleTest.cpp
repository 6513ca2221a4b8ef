#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "core/GameManager.h"
#include "core/GamePause.h"
#include "core/GlobalVar.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "scenes/Scenes.h"

namespace gw {
namespace {

// A seeded battle played by the bot in this process, as `gunwake --autoplay` plays it.
class BotBattle {
  public:
    BotBattle(uint32_t seed, const std::string& gun) : bot_(gun) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gunwake-battle-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        Storage::SetDataFolder(folder_);
        Input::Reset();
        // `gunwake --autoplay` plays one battle per process; here an earlier battle may
        // have stopped in the middle of a resume, whose static pause state would hold up
        // this one's clock.
        GamePause::ClearHolders();
        GamePause::isUnpausing = false;
        GamePause::time = 0.0f;
        GlobalVar::paused = false;
        Random::Seed(seed);
        GlobalVar::SetSeed(seed);
        runtime_.SetPhysics(&physics_);
        RegisterScenes(runtime_);
        runtime_.LoadScene(kLobbyScene);
        if (GameManager* boot = GameManager::instance.Get()) {
            boot->saveData.selectedGun = gun == "shotgun" ? 1 : gun == "crossbow" ? 2 : 0;
        }
        runtime_.LoadScene(kBattleScene);
        bot_.Start(runtime_);
    }
    ~BotBattle() {
        GlobalVar::ClearSeed();
        Input::SetScriptedAxes({0.0f, 0.0f});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Plays until the battle ends or `frames` frames passed; `check` runs after each frame.
    const AutoplayStats& Play(int64_t frames, const std::function<void(Runtime&)>& check = {}) {
        for (int64_t i = 0; i < frames; ++i) {
            Input::BeginFrame();
            bot_.BeforeFrame();
            runtime_.Frame(1.0 / 60.0);
            Input::EndFrame();
            const bool over = bot_.AfterFrame();
            if (check) {
                check(runtime_);
            }
            if (over) {
                break;
            }
        }
        return bot_.Stats();
    }

  private:
    std::string folder_;
    Runtime runtime_;
    PhysicsWorld physics_;
    Autoplay bot_;
};

// The report's line without the wall time and memory, which differ between runs.
std::string Line(const AutoplayStats& s) {
    return s.result + " t=" + std::to_string(s.levelTime) + " kills=" + std::to_string(s.kills) +
           " level=" + std::to_string(s.characterLevel) + " money=" + std::to_string(s.money) +
           " frames=" + std::to_string(s.frames) + " peak=" + std::to_string(s.peakEnemies);
}

TEST(BattleTest, TheSameSeedPlaysTheSameBattle) {
    for (const char* gun : {"pistol", "crossbow"}) {
        SCOPED_TRACE(gun);
        std::string first;
        {
            BotBattle battle(11, gun);
            first = Line(battle.Play(2400));
        }
        std::string second;
        {
            BotBattle battle(11, gun);
            second = Line(battle.Play(2400));
        }
        EXPECT_EQ(first, second);
        std::string other;
        {
            BotBattle battle(12, gun);
            other = Line(battle.Play(2400));
        }
        EXPECT_NE(first, other) << "another seed plays another battle";
    }
}

TEST(BattleTest, ASeededBattleKeepsItsInvariantsEveryFrame) {
    BotBattle battle(21, "shotgun");
    std::vector<GameObject*> roots;
    std::vector<Enemy*> enemies;
    int64_t frame = 0;
    const AutoplayStats& stats = battle.Play(3600, [&](Runtime& runtime) {
        ++frame;
        const Player* player = Player::instance.Get();
        ASSERT_NE(player, nullptr);
        const PlayerData* vitals = player->GetPlayerData();
        ASSERT_NE(vitals, nullptr);
        ASSERT_GE(vitals->health, 0) << "frame " << frame;
        ASSERT_LE(vitals->health, vitals->maxHealth) << "frame " << frame;

        runtime.RootObjects(roots);
        enemies.clear();
        for (GameObject* root : roots) {
            root->GetComponentsInChildren<Enemy>(enemies);
        }
        for (const Enemy* enemy : enemies) {
            ASSERT_GE(enemy->transform().Position().y, -1e-3f) << "frame " << frame;
        }
        if (GlobalVar::playerDead) {
            return;  // the death empties the registry and freezes the bodies where they are
        }
        const EnemyManager* registry = EnemyManager::instance.Get();
        ASSERT_NE(registry, nullptr);
        // Every live enemy (a corpse counts until it is removed) is registered once.
        ASSERT_EQ(registry->Count(), static_cast<int32_t>(enemies.size())) << "frame " << frame;
        for (const Handle<Enemy>& h : registry->onScene) {
            ASSERT_TRUE(h) << "a removed enemy is still registered, frame " << frame;
        }
    });
    EXPECT_GT(stats.kills, 0);
    EXPECT_GT(stats.peakEnemies, 0);
}

}  // namespace
}  // namespace gw
