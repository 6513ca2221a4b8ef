// A running battle reaches the heap in no frame: enemies spawn from their pools, die and
// come back, the gun and all ten active abilities fire, their pooled volumes enter the
// physics world for the first time and then switch on and off, level-ups show the card
// menu and a card is taken. Both the game's allocations (operator new) and the physics
// library's are counted.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "abilities/AbilityBox.h"
#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "app/Autoplay.h"
#include "core/GameManager.h"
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

// Each gun's battle: its shots, its upgrade cards and the arms' guns looked up for them.
struct GunCase {
    const char* name;
    int saveIndex;  // the save's selected gun
};
class BattleAllocation : public testing::TestWithParam<GunCase> {};

TEST_P(BattleAllocation, AWarmBattleWithSpawnsAndTheTenAbilitiesAllocatesNothing) {
    const std::string gun = GetParam().name;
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
        ASSERT_NE(GameManager::instance.Get(), nullptr);
        GameManager::instance->saveData.selectedGun = GetParam().saveIndex;
        runtime.LoadScene(kBattleScene);
        ScriptedInput input;
        const Autoplay steering(gun);
        const Player* player = Player::instance.Get();
        ASSERT_NE(player, nullptr);
        const BuffUI* ui = player->GetBuffController()->buffUI.Get();
        ASSERT_NE(ui, nullptr);

        // Five seconds for the scene's starts and the abilities' first levels; then two
        // minutes are counted, level-ups' menus and taps included. Most pooled shots and
        // spots first fly inside the counted frames, the moment that used to reach the heap.
        constexpr int kWarmFrames = 60 * 5;
        constexpr int kCountedFrames = 60 * 120;
        long counted = 0;
        int framesCounted = 0;
        int cardFrames = 0;
        size_t volumesAtStart = 0;
        // "frame:count(of which physics)" of the first frames that allocated, "c" for a
        // frame of the card menu.
        std::string where;
        int framesThatAllocated = 0;
        int level = GlobalVar::playerLevel;
        for (int frame = 0; frame < kWarmFrames + kCountedFrames && !GlobalVar::playerDead;
             ++frame) {
            if (frame == kWarmFrames) {
                volumesAtStart = physics.Held().volumes;
            }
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
            ++framesCounted;
            cardFrames += cards ? 1 : 0;
            counted += made;
            if (made > 0 && ++framesThatAllocated <= 20) {
                char note[64];
                std::snprintf(note, sizeof note, " %d%s:%ld(%ld)", frame, cards ? "c" : "", made,
                              physicsMade);
                where += note;
            }
        }
        EXPECT_EQ(counted, 0) << "allocations in frames" << where;
        EXPECT_GE(framesCounted, kCountedFrames - 600)
            << "the character lived through the counted frames";
        EXPECT_GT(cardFrames, 0) << "a level-up showed the card menu inside the counted frames";
        EXPECT_GT(physics.Held().volumes, volumesAtStart)
            << "pooled volumes entered the physics world for the first time while counted";
        std::printf(
            "[ battle ] %d frames counted (%d of the card menu), %zu volumes first "
            "entered, %ld allocations\n",
            framesCounted, cardFrames, physics.Held().volumes - volumesAtStart, counted);
        GlobalVar::ClearSeed();
        Input::SetScriptedAxes({0.0f, 0.0f});
    }
    SetStartingAbilities({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

INSTANTIATE_TEST_SUITE_P(Guns, BattleAllocation,
                         testing::Values(GunCase{"pistol", 0}, GunCase{"shotgun", 1},
                                         GunCase{"crossbow", 2}),
                         [](const testing::TestParamInfo<GunCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace gw
