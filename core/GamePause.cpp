/*
 * Keeps the pausing screens as bits in one shared mask and drives the time scale from it. Hold
 * sets a bit and stops time at once. When the mask empties, Release or EndBattle only raises
 * isUnpausing; OnFrame then moves the scale along the curve and finally clears GlobalVar::paused.
 */
#include "core/GamePause.h"

#include <algorithm>

#include "core/GlobalVar.h"
#include "platform/runtime/Time.h"

namespace gw {

void GamePause::Turn(bool boolValue) {
    if (boolValue) {
        Hold(PauseHolder::Other);
    } else {
        Release(PauseHolder::Other);
    }
}

bool GamePause::ModalFree(PauseHolder holder) {
    const uint32_t modal = Bit(PauseHolder::CardMenu) | Bit(PauseHolder::LevelChest);
    if ((Bit(holder) & modal) == 0) {
        return true;
    }
    // A screen's own bit is masked out, so holding twice is allowed. With LevelChest open holders
    // is 4; CardMenu tests 4 & 6 & ~2, gets 4 and is refused.
    return (holders & modal & ~Bit(holder)) == 0;
}

bool GamePause::Hold(PauseHolder holder) {
    if (battleOver || !ModalFree(holder)) {
        return false;
    }
    holders |= Bit(holder);
    On();
    return true;
}

void GamePause::Release(PauseHolder holder) {
    holders &= ~Bit(holder);
    if (holders == 0) {
        isUnpausing = true;
    }
}

void GamePause::EndBattle() {
    battleOver = true;
    if (holders != 0) {
        holders = 0;
        isUnpausing = true;
    }
}

bool GamePause::IsHeld(PauseHolder holder) {
    return (holders & Bit(holder)) != 0;
}

void GamePause::OnCreate() {
    // Screens of an earlier battle are gone with their scene; their holds must not keep
    // this one paused.
    ClearHolders();
}

void GamePause::On() {
    isUnpausing = false;
    time = 0.0f;
    Time::SetTimeScale(0.0f);
    GlobalVar::paused = true;
}

void GamePause::Off() {
    isUnpausing = false;
    time = 1.0f;
    Time::SetTimeScale(1.0f);
    GlobalVar::paused = false;
}

void GamePause::OnFrame() {
    if (!isUnpausing) {
        return;
    }
    if (time >= 1.0f) {
        // Whatever the curve ends at, the battle runs at full speed again.
        Off();
        return;
    }
    // Scaled time stands still at scale 0, so progress must use unscaled time.
    time += Time::UnscaledDeltaTime() * static_cast<float>(speedTime);
    Time::SetTimeScale(std::clamp(animationCurve.Evaluate(time), 0.0f, 1.0f));
}

}  // namespace gw
