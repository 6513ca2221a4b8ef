#pragma once
// The boot object: comes with the lobby scene, survives every scene load and exists once.
// At creation it starts the publisher SDK, creates the game's generator and loads the save
// record, which it keeps for every other part of the game; at start it asks for 60 frames
// per second and keeps the screen awake.
//
// Usage:
//   GameManager::instance->saveData.money = GlobalVar::money;
//   GameManager::instance->SaveData();
//   GameManager::instance->sceneController->LoadScene(1, 1, 1);

#include "core/MathAction.h"
#include "core/SaveData.h"
#include "core/SceneController.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Sequence.h"

namespace gw {

class GameManager : public Component {
  public:
    // The one living boot object; null before boot and once the process's runtime is gone.
    static inline Handle<GameManager> instance;

    gw::SaveData saveData;
    Handle<SceneController> sceneController;  // on this object's own hierarchy

    // Writes the whole record to the save file; false when the write failed (the record in
    // memory stays as it is, and the next write carries all of it).
    bool SaveData();
    // A sequence that, once started on a component, waits `delay` seconds of game time and
    // then calls `callMethod` once.
    static Sequence Delay(CallMethod callMethod, float delay);

    void OnCreate() override;
    void OnStart() override;

  private:
    void Initialization();
    void LoadData();
    void QuorvelInit();
    void OnQuorvelAmbrithReady();

    bool duplicate_ = false;
};

}  // namespace gw
