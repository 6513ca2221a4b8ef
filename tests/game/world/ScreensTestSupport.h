#pragma once
// A whole game for the battle screens' tests: a fresh data folder, the lobby with its boot
// object (save record, scene controller), then the battle scene, frames of 1/60 s fed
// through an input record the test can change (focus, keys), and presses on named buttons
// through the UI like a finger.

#include <functional>
#include <string>

#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"

namespace gw {

class LevelChest;
class LevelReward;
class LevelUI;
class PlayerData;
class RunSummary;

namespace screenstest {

class Game {
  public:
    // `battle`: go straight on to the battle scene (as --scene 1 does).
    explicit Game(bool battle = true, int32_t startingBank = 0);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Frames(int count = 1);
    // Runs frames until `done` says so; false after `limit` frames without it.
    bool RunUntil(const std::function<bool()>& done, int limit);
    // A press and release on the centre of the named object, applied in the next frame.
    bool Tap(const std::string& objectName);
    // A key down and up in the next frame's record.
    void Key(gw::Key key);
    void SetFocused(bool focused) { input_.record.focused = focused; }
    bool Shown(const std::string& objectName) const;

    LevelUI& Ui() const;
    LevelReward& Reward() const;
    LevelChest& Chest() const;
    RunSummary& Summary() const;
    PlayerData& Vitals() const;
    const std::string& DataFolder() const { return folder_; }
    std::string SavePath() const;

    Runtime runtime;
    PhysicsWorld physics;

  private:
    std::string folder_;
    InputFrame input_;
    bool keyPending_ = false;
    gw::Key key_ = gw::Key::Unknown;
};

}  // namespace screenstest
}  // namespace gw
