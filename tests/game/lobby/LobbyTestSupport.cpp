/*
 * Opens a real lobby scene in a private temporary folder and gives tests short ways into its live
 * objects. The constructor prepares the folder, the optional save file, the runtime and the
 * physics before it loads the scene, because the game reads the save while loading. The accessors
 * hold no pointers of their own but go through the game's shared instances, so they work only
 * while the lobby scene is loaded.
 */
#include "tests/game/lobby/LobbyTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "lobby/ArmoryUI.h"
#include "lobby/GunUI.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyUI.h"
#include "lobby/PowerUpUI.h"
#include "lobby/SettingsUI.h"
#include "lobby/TalentsUI.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/Storage.h"
#include "scenes/Scenes.h"

namespace gw::test {

LobbyFixture::LobbyFixture(const SaveData* stored) {
    // The process id separates test runs going on at once, and the counter separates fixtures
    // within one process.
    static int serial = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("gunwake-lobby-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // Has to come before FilePath is used and before the scene loads, so that both work in this
    // folder.
    Storage::SetDataFolder(folder_.string());
    Input::Reset();
    if (stored) {
        std::string error;
        EXPECT_TRUE(SaveManager::WriteFile(SaveManager::FilePath(), *stored, &error)) << error;
    }
    runtime_ = std::make_unique<Runtime>();
    physics_ = std::make_unique<PhysicsWorld>();
    runtime_->SetPhysics(physics_.get());
    RegisterScenes(*runtime_);
    runtime_->LoadScene(kLobbyScene);
    runtime_->RunFrames(2);
}

LobbyFixture::~LobbyFixture() {
    physics_.reset();
    runtime_.reset();
    Storage::SetDataFolder("");
    std::filesystem::remove_all(folder_);
}

LobbyUI& LobbyFixture::ui() const {
    return *LobbyManager::instance->lobbyUI.Get();
}
ArmoryUI& LobbyFixture::armory() const {
    return *ui().armoryUI.Get();
}
TalentsUI& LobbyFixture::talents() const {
    return *ui().talentsUI.Get();
}
SettingsUI& LobbyFixture::settings() const {
    return *ui().settingsUI.Get();
}
GunUI& LobbyFixture::gun(int i) const {
    return *armory().guns[static_cast<size_t>(i)].Get();
}
PowerUpUI& LobbyFixture::talent(int i) const {
    return *talents().powerUpUi[static_cast<size_t>(i)].Get();
}
// This is the live record and not a copy, so a change made through it can reach the next save.
SaveData& LobbyFixture::record() const {
    return GameManager::instance->saveData;
}
std::string LobbyFixture::SavePath() const {
    return SaveManager::FilePath();
}
bool LobbyFixture::FileExists() const {
    return std::filesystem::exists(SavePath());
}
// Reads the file afresh on each call. A failed read fails the test but still returns the result's
// data.
SaveData LobbyFixture::OnDisk() const {
    const SaveReadResult read = SaveManager::ReadFile(SavePath());
    EXPECT_EQ(read.status, SaveReadResult::Status::Loaded) << read.error;
    return read.data;
}

// Searches depth first, testing root itself before its children, and gives null when no name
// matches.
GameObject* LobbyFixture::Child(GameObject& root, const std::string& name) {
    if (root.Name() == name) {
        return &root;
    }
    for (Transform* child : root.transform().Children()) {
        if (GameObject* found = Child(child->gameObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

void LobbyFixture::Tap(GameObject& object) {
    ScriptedInput script;
    // A failed tap is reported without ending the test, and the frames run either way.
    EXPECT_TRUE(script.TapObject(object)) << object.Name() << " is not on screen";
    runtime_->RunFrames(2);
}

}  // namespace gw::test
