#pragma once
// A lobby scene on the headless runtime with its own data folder and a stored record, the
// way the game opens it: the boot object reads the save file, the lobby loads its panels.

#include <filesystem>
#include <memory>
#include <string>

#include "core/SaveData.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace gw {

class ArmoryUI;
class GameObject;
class GunUI;
class LobbyUI;
class PowerUpUI;
class SettingsUI;
class TalentsUI;

namespace test {

class LobbyFixture {
  public:
    // Writes `stored` as the save file (none when null) and opens the lobby.
    explicit LobbyFixture(const SaveData* stored = nullptr);
    ~LobbyFixture();

    Runtime& runtime() { return *runtime_; }
    LobbyUI& ui() const;
    ArmoryUI& armory() const;
    TalentsUI& talents() const;
    SettingsUI& settings() const;
    GunUI& gun(int i) const;
    PowerUpUI& talent(int i) const;
    SaveData& record() const;
    // The save file as it is on disk now.
    SaveData OnDisk() const;
    bool FileExists() const;
    std::string SavePath() const;
    // The first object called `name` below `root`, active or not.
    static GameObject* Child(GameObject& root, const std::string& name);
    // A press and release on the object's centre through the input path, then two frames.
    void Tap(GameObject& object);

    LogCapture log;

  private:
    std::filesystem::path folder_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace test
}  // namespace gw
