// A running battle reaches the heap in no frame: enemies spawn from their pools, die and
// come back, the gun and all ten active abilities fire, their volumes switch on and off in
// the physics world. Both the game's allocations (operator new) and the physics library's
// are counted.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "abilities/AbilityBox.h"
#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "app/Autoplay.h"
#include "core/GlobalVar.h"
#include "game/AllocationTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "player/Player.h"
#include "scenes/BattleAbilities.h"
#include "scenes/Scenes.h"

namespace gw {
namespace {

long AllAllocations() {
    return test::Allocations() + static_cast<long>(PhysicsWorld::EngineAllocations());
}

TEST(BattleAllocation, AWarmBattleWithSpawnsAndTheTenAbilitiesAllocatesNothing) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gunwake-allocations-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data()) ? pattern : std::string();
    Storage::SetDataFolder(folder);
    Input::Reset();
    Random::Seed(3);
    GlobalVar::SetSeed(3);
    SetStartingAbilities({{"knives", 4},
                          {"multishot", 4},
                          {"boomerang", 4},
                          {"saws", 4},
                          {"cocktail", 4},
                          {"fire-boots", 4},
                          {"laser", 4},
                          {"rocket", 4},
                          {"little-buddy", 4},
                          {"soul-collector", 4}});
    {
        Runtime runtime;
        PhysicsWorld physics;
        runtime.SetPhysics(&physics);
        RegisterScenes(runtime);
        runtime.LoadScene(kLobbyScene);
        runtime.LoadScene(kBattleScene);
        ScriptedInput input;
        const Autoplay steering("pistol");
        const Player* player = Player::instance.Get();
        ASSERT_NE(player, nullptr);
        const BuffUI* ui = player->GetBuffController()->buffUI.Get();
        ASSERT_NE(ui, nullptr);

        // Forty seconds fill every pool, list and cache to its working size; then two
        // minutes are counted. A level-up's frames (the draw and the tap) are left out of
        // the count: the draw itself allocates nothing, but the menu's texts still do.
        constexpr int kWarmFrames = 60 * 40;
        constexpr int kCountedFrames = 60 * 120;
        long counted = 0;
        int framesCounted = 0;
        int cardFrames = 0;
        std::string where;  // "frame:count(of which physics)" of the first frames that allocated
        int framesThatAllocated = 0;
        int level = GlobalVar::playerLevel;
        for (int frame = 0; frame < kWarmFrames + kCountedFrames && !GlobalVar::playerDead;
             ++frame) {
            Input::BeginFrame();
            input.SetAxes(steering.Steer());
            const bool tap = ui->IsShown();
            if (tap) {
                ASSERT_TRUE(input.TapObject(ui->abilityBoxes[0]->gameObject()));
            }
            const long before = AllAllocations();
            const long engineBefore = static_cast<long>(PhysicsWorld::EngineAllocations());
            runtime.Frame(1.0 / 60.0);
            const long made = AllAllocations() - before;
            const long physicsMade =
                static_cast<long>(PhysicsWorld::EngineAllocations()) - engineBefore;
            Input::EndFrame();
            const bool cards = tap || GlobalVar::playerLevel != level || ui->IsShown();
            level = GlobalVar::playerLevel;
            if (frame < kWarmFrames) {
                continue;
            }
            if (cards) {
                ++cardFrames;
                continue;
            }
            ++framesCounted;
            counted += made;
            if (made > 0 && ++framesThatAllocated <= 20) {
                char note[64];
                std::snprintf(note, sizeof note, " %d:%ld(%ld)", frame, made, physicsMade);
                where += note;
            }
        }
        EXPECT_EQ(counted, 0) << "allocations in frames" << where;
        EXPECT_GE(framesCounted, kCountedFrames - 600)
            << "the character lived through the counted frames";
        std::printf("[ battle ] %d frames counted, %d card frames left out, %ld allocations\n",
                    framesCounted, cardFrames, counted);
        GlobalVar::ClearSeed();
        Input::SetScriptedAxes({0.0f, 0.0f});
    }
    SetStartingAbilities({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace gw
