/*
 * Sets up a whole game for one test and drives it frame by frame. The constructor resets state
 * that outlives a single game, saves an optional bank and loads the scenes; the destructor clears
 * what would leak into the next test. Key presses wait for Frames, which writes them into the
 * record the runtime reads, while taps go through a script of their own. Both run one frame before
 * returning, so a test can check the result at once.
 */
#include "game/world/ScreensTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/GameManager.h"
#include "core/GamePause.h"
#include "core/GlobalVar.h"
#include "core/SaveManager.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Time.h"
#include "platform/storage/Storage.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "scenes/Scenes.h"
#include "world/LevelChest.h"
#include "world/LevelReward.h"
#include "world/LevelUI.h"
#include "world/RunSummary.h"

namespace gw::screenstest {

Game::Game(bool battle, int32_t startingBank) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gunwake-screens-XXXXXX").string();
    // mkdtemp writes the unique name into pattern itself. If it fails, folder_ stays empty and the
    // destructor has no folder to remove.
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    Storage::SetDataFolder(folder_);
    playertest::ResetBattleStatics();
    GlobalVar::money = 0;
    GamePause::isUnpausing = false;
    GamePause::time = 0.0f;
    GamePause::ClearHolders();
    GameManager::instance.Reset();
    Time::SetTimeScale(1.0f);
    // Saved after the data folder is set and before the lobby loads, so the record lands in this
    // test's folder and is there when the game boots.
    if (startingBank > 0) {
        SaveData record;
        record.money = startingBank;
        SaveManager::SaveGameData(record);
    }
    input_.record.screenSize = {1080.0f, 1920.0f};
    runtime.SetPhysics(&physics);
    runtime.SetFrameInput(&input_);
    RegisterScenes(runtime);
    runtime.LoadScene(kLobbyScene);
    Frames(2);
    if (battle) {
        runtime.LoadScene(kBattleScene);
        Frames(2);
    }
}

Game::~Game() {
    Input::Reset();
    Time::SetTimeScale(1.0f);
    GamePause::ClearHolders();
    Storage::SetDataFolder("");
    if (!folder_.empty()) {
        // The error_code form reports a failed removal instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

void Game::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Without the clear, a key sent in one frame would be sent again in the next. Frames(3)
        // puts a pending key into its first frame alone.
        input_.record.events.clear();
        if (keyPending_) {
            input_.record.KeyDown(key_);
            input_.record.KeyUp(key_);
            keyPending_ = false;
        }
        runtime.Frame(1.0 / 60.0);
    }
}

bool Game::RunUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds runs no frame.
    for (int i = 0; i < limit; ++i) {
        if (done()) {
            return true;
        }
        Frames(1);
    }
    return done();
}

bool Game::Tap(const std::string& objectName) {
    const GameObject* object = runtime.FindObject(objectName);
    if (!object) {
        return false;
    }
    ScriptedInput script(Input::ScreenSize());
    const bool tapped = script.TapObject(*object);
    Frames(1);
    return tapped;
}

void Game::Key(gw::Key key) {
    key_ = key;
    keyPending_ = true;
    Frames(1);
}

bool Game::Shown(const std::string& objectName) const {
    const GameObject* object = runtime.FindObject(objectName);
    return object && object->ActiveInHierarchy();
}

// The accessors from here to Vitals dereference without a check, and Summary goes through Reward
// and Reward through Ui, so these objects must exist before the call.
LevelUI& Game::Ui() const {
    return *LevelUI::instance.Get();
}

LevelReward& Game::Reward() const {
    return *Ui().levelReward.Get();
}

LevelChest& Game::Chest() const {
    return *Ui().levelChest.Get();
}

RunSummary& Game::Summary() const {
    return *Reward().runSummary.Get();
}

PlayerData& Game::Vitals() const {
    return *Player::instance->GetPlayerData();
}

std::string Game::SavePath() const {
    return SaveManager::FilePath();
}

}  // namespace gw::screenstest
