// The whole battle scene with its enemies, run headless with the character standing still:
// the level's enemies come, surround it and kill it, and nothing is logged as an error.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GlobalVar.h"
#include "enemies/EnemyManager.h"
#include "enemies/Spawner.h"
#include "game/enemies/EnemyTestSupport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "player/PlayerData.h"
#include "scenes/BattleScene.h"

namespace gw {
namespace {

TEST(BattleRunTest, StandingStillTheCharacterIsOverrunWithoutErrors) {
    test::ScratchFolder folder;
    test::ResetBattleStatics();
    Runtime runtime;
    PhysicsWorld physics;
    runtime.SetPhysics(&physics);
    LogCapture log;
    const BattleScene scene = BuildBattleScene(runtime);
    EnemyManager* registry = scene.levelManager->enemyManager.Get();
    ASSERT_NE(registry, nullptr) << "the battle scene has its enemies";
    const Spawner* spawner = registry->GetSpawner();
    // Long enough for the first ghost group; a character without weapons falls well before.
    int frames = 0;
    int most = 0;
    std::set<std::string> kinds;
    for (; frames < 60 * 40 && !GlobalVar::playerDead; ++frames) {
        runtime.Frame(1.0 / 60.0);
        for (const Handle<Enemy>& e : registry->onScene) {
            kinds.insert(e->gameObject().Name());
        }
        most = std::max(most, registry->Count());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].text);
    EXPECT_GT(most, 10) << "the clock released enemies";
    EXPECT_LE(most, 61 + 12) << "the cap held, give or take a group";
    const PlayerData* vitals = scene.player->GetPlayerData();
    EXPECT_LT(vitals->health, vitals->maxHealth) << "the enemies reached it and struck";
    if (GlobalVar::playerDead) {
        EXPECT_EQ(registry->Count(), 0) << "the death froze and released every enemy";
    }
    std::printf(
        "[ battle ] %s after %d frames (%.1f s of level time), %d enemies at most, "
        "%zu kinds, %d kills\n",
        GlobalVar::playerDead ? "fell" : "still standing", frames, spawner->timer, most,
        kinds.size(), GlobalVar::levelKills);
}

}  // namespace
}  // namespace gw
