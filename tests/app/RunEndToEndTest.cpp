// A whole run through the app's frame, headless, as a player plays it: the lobby, the battle
// button, the battle, a death (given up from the pause panel), the end panel, continue, and
// the lobby again with the bank raised there and in the save file (`gunwake save show`).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/SaveCommand.h"
#include "core/GameManager.h"
#include "core/GlobalVar.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyUI.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "scenes/Scenes.h"
#include "world/LevelReward.h"
#include "world/LevelUI.h"

namespace gw {
namespace {

struct Driver {
    App& app;
    int frames = 0;
    bool Until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            app.Tick();
            ++frames;
        }
        return done();
    }
    // A press and release on the named object, then two frames for it to land.
    bool Tap(const std::string& name) {
        const GameObject* object = app.GetRuntime().FindObject(name);
        ScriptedInput script(Input::ScreenSize());
        if (!object || !script.TapObject(*object)) {
            return false;
        }
        Until([] { return false; }, 2);
        return true;
    }
};

TEST(RunEndToEndTest, LobbyBattleDeathEndPanelContinueAndTheBankIsRaisedAndSaved) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("gunwake-run-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    AppOptions options;
    options.headless = true;
    options.seed = 9;
    options.dataDir = folder.string();
    NullRenderer renderer;
    std::ostringstream out, err;
    int32_t bankAfter = -1;
    int32_t collected = 0;
    {
        App app(options, renderer, nullptr, out, err);
        ASSERT_TRUE(app.Start()) << err.str();
        Driver run{app};
        Runtime& runtime = app.GetRuntime();
        ASSERT_EQ(runtime.ActiveSceneIndex(), kLobbyScene);
        run.Until([] { return false; }, 5);
        // The bank as the save record holds it (the lobby shows it from there).
        const int32_t bankBefore = GameManager::instance->saveData.money;

        ASSERT_TRUE(run.Tap("BattleButton"));
        ASSERT_TRUE(run.Until([&] { return runtime.ActiveSceneIndex() == kBattleScene; }, 180));
        // A few seconds of battle with some money in it, then give up from the pause panel.
        ASSERT_TRUE(run.Until([&] { return runtime.FindObject("PauseButton") != nullptr; }, 240));
        run.Until([] { return false; }, 240);
        Player::instance->GetPlayerData()->PickUpMoney(321, 0);
        collected = GlobalVar::levelRewardedMoney;
        ASSERT_TRUE(run.Tap("PauseButton"));
        ASSERT_TRUE(LevelUI::instance->IsPaused());
        ASSERT_TRUE(run.Tap("GiveUpButton"));
        EXPECT_TRUE(GlobalVar::playerDead);

        ASSERT_TRUE(
            run.Until([&] { return runtime.FindObject("ContinueButton") != nullptr; }, 6 * 60))
            << "the end panel shows";
        EXPECT_EQ(LevelUI::instance->levelReward->completeTMP->GetText(), "FAILED");
        ASSERT_TRUE(run.Tap("ContinueButton"));
        ASSERT_TRUE(run.Until([&] { return runtime.ActiveSceneIndex() == kLobbyScene; }, 4 * 60))
            << "back through the fade";
        ASSERT_TRUE(run.Until([&] { return runtime.FindObject("BattleButton") != nullptr; }, 180));
        run.Until([] { return false; }, 5);
        bankAfter = GlobalVar::money;
        EXPECT_EQ(bankAfter, bankBefore + collected) << "the bank in the lobby";
        const LobbyManager* lobby = LobbyManager::instance.Get();
        const LobbyUI* lobbyUi = lobby ? lobby->lobbyUI.Get() : nullptr;
        ASSERT_TRUE(lobbyUi && lobbyUi->money.Get());
        EXPECT_EQ(lobbyUi->money->GetText(), std::to_string(bankAfter)) << "the lobby shows it";
        EXPECT_EQ(GameManager::instance->saveData.money, bankAfter);
        EXPECT_EQ(app.Finish(), 0);
    }
    EXPECT_GE(collected, 321);

    // What `gunwake save show` prints for that data folder.
    AppOptions show;
    std::ostringstream parsedOut, parsedErr;
    ASSERT_TRUE(
        ParseAppOptions({"save", "show", "--data-dir", folder.string()}, show, parsedOut, parsedErr)
            .run);
    std::istringstream in;
    std::ostringstream shown, shownErr;
    ASSERT_EQ(RunSaveCommand(show, in, shown, shownErr), 0) << shownErr.str();
    EXPECT_NE(shown.str().find("\"money\": " + std::to_string(bankAfter)), std::string::npos)
        << shown.str();
    Storage::SetDataFolder("");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gw
