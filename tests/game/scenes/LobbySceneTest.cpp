/*
 * Runs the real scenes from the lobby through a tap on its battle button to the running battle.
 * The tap starts a fade, and the scene changes only some frames later, so the test looks once
 * during the fade and once after it. The boot object is remembered as a handle beforehand and
 * compared after the change, which shows that the battle did not make a second one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UniqueTempFolder.h"
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "player/Player.h"
#include "scenes/Scenes.h"

namespace gw {
namespace {

// The way a player starts a battle: the lobby's button, the fade, the battle scene, with
// the boot object carried across.
TEST(LobbySceneTest, TheBattleButtonFadesIntoTheBattleAndKeepsTheBootObject) {
    const test::UniqueTempFolder folder("gunwake-lobby-test");
    Storage::SetDataFolder(folder.String());
    Input::Reset();
    {
        Runtime runtime;
        PhysicsWorld physics;
        runtime.SetPhysics(&physics);
        RegisterScenes(runtime);
        runtime.LoadScene(kLobbyScene);
        runtime.RunFrames(2);
        Handle<GameManager> boot = GameManager::instance;
        ASSERT_TRUE(boot) << "the lobby brings the boot object";

        ScriptedInput script;
        GameObject* button = runtime.FindObject("BattleButton");
        ASSERT_NE(button, nullptr);
        // The tap goes through scripted input, not a direct call, so it also proves that nothing
        // covers the button.
        ASSERT_TRUE(script.TapObject(*button));
        runtime.RunFrames(30);
        EXPECT_EQ(runtime.ActiveSceneIndex(), kLobbyScene) << "the screen darkens first";
        // With the 30 frames above this makes 90 after the tap, by which time the fade must have
        // ended and the battle loaded.
        runtime.RunFrames(60);
        EXPECT_EQ(runtime.ActiveSceneIndex(), kBattleScene);
        EXPECT_TRUE(Player::instance);
        EXPECT_EQ(GameManager::instance, boot) << "one boot object for the whole process";
        EXPECT_EQ(runtime.FindObject("BattleButton"), nullptr);
    }
    Storage::SetDataFolder("");
}

}  // namespace
}  // namespace gw
