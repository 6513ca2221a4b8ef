#pragma once
// Stops game time at once and resumes it smoothly: the time scale follows `animationCurve`
// over half a second of real time, then is exactly 1. The flags are static so any screen
// can pause; the eased resume advances only while a GamePause component runs in the scene.
//
// Usage:
//   GamePause::Turn(true);    // card menu opens: time scale 0 now
//   GamePause::Turn(false);   // card taken: time scale rises along the curve

#include <cstdint>

#include "platform/animation/AnimationCurve.h"
#include "platform/runtime/Component.h"

namespace gw {

class GamePause : public Component {
  public:
    AnimationCurve animationCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    static inline bool isUnpausing = false;
    static inline float time = 0.0f;  // resume progress, 0..1
    int32_t speedTime = 2;            // progress per second of real time

    static void Turn(bool boolValue);

    void OnFrame() override;

  private:
    static void On();
    static void Off();
};

}  // namespace gw
