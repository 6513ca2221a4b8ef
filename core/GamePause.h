#pragma once
// Stops game time at once and resumes it smoothly: the time scale follows `animationCurve`
// over half a second of real time, then is exactly 1. The flags are static so any screen
// can pause; the eased resume advances only while a GamePause component runs in the scene.
//
// Holders: every screen that stops the battle holds the pause under its own name, and the
// eased resume starts only when the last holder lets go, so closing one screen never
// resumes a battle that another still holds. The card menu and the chest screen are modal:
// only one of them is shown at a time. Hold() refuses a modal screen while the other one
// is open; the refused screen waits (nothing is paused for it) and tries again once
// ModalFree() says so, for example from its frame callback.
//
// Once the battle has ended (EndBattle), nobody may stop it again: the end panel's delay runs
// on game time, and a screen that paused after the death would leave the run with no way on.
//
// Usage:
//   GamePause::Turn(true);    // card menu opens: time scale 0 now
//   GamePause::Turn(false);   // card taken: time scale rises along the curve
//   if (GamePause::Hold(PauseHolder::LevelChest)) { show(); } else { wait(); }
//   GamePause::Release(PauseHolder::LevelChest);   // resumes unless another still holds

#include <cstdint>

#include "platform/animation/AnimationCurve.h"
#include "platform/runtime/Component.h"

namespace gw {

// Who holds the pause. CardMenu and LevelChest are the modal screens.
enum class PauseHolder : uint8_t { Other = 0, CardMenu = 1, LevelChest = 2, PausePanel = 3 };

class GamePause : public Component {
  public:
    AnimationCurve animationCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    static inline bool isUnpausing = false;
    static inline float time = 0.0f;  // resume progress, 0..1
    int32_t speedTime = 2;            // progress per second of real time

    // Pause (true) or let go (false) for a screen with no name of its own.
    static void Turn(bool boolValue);
    // Pauses at once for `holder` (cancelling a resume in progress). False, with nothing
    // paused, when `holder` is a modal screen and the other modal screen is open.
    static bool Hold(PauseHolder holder);
    // Lets go for `holder`; the eased resume starts when nobody holds the pause any more.
    static void Release(PauseHolder holder);
    static bool IsHeld(PauseHolder holder);
    static bool AnyHeld() { return holders != 0; }
    // True when `holder` may open now: it is not modal, or no other modal screen is open.
    static bool ModalFree(PauseHolder holder);
    // Forgets every holder (a new battle scene starts with nobody holding).
    static void ClearHolders() {
        holders = 0;
        battleOver = false;
    }
    // The battle is over: every holder lets go (the eased resume starts if any held) and
    // Hold refuses everyone until the next battle scene.
    static void EndBattle();
    static bool BattleOver() { return battleOver; }

    void OnCreate() override;
    void OnFrame() override;

  private:
    static void On();
    static void Off();
    static uint32_t Bit(PauseHolder holder) { return 1u << static_cast<uint32_t>(holder); }

    static inline uint32_t holders = 0;
    static inline bool battleOver = false;
};

}  // namespace gw
