#include "core/GamePause.h"

#include <algorithm>

#include "core/GlobalVar.h"
#include "platform/runtime/Time.h"

namespace gw {

void GamePause::Turn(bool boolValue) {
    if (boolValue) {
        On();
    } else {
        isUnpausing = true;
    }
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
    time += Time::UnscaledDeltaTime() * static_cast<float>(speedTime);
    Time::SetTimeScale(std::clamp(animationCurve.Evaluate(time), 0.0f, 1.0f));
}

}  // namespace gw
