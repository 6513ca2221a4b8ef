/*
 * Forwards each call to the clock of the current Runtime and keeps no state here.
 */
#include "platform/runtime/Time.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace gw {
namespace {
Clock& C() {
    return Runtime::Current().clock();
}
}  // namespace

float Time::DeltaTime() {
    // During a physics step this gives the fixed step, so the same movement code works in OnFrame
    // and OnStep.
    return C().inStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return C().fixedDeltaTime;
}
float Time::TimeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale such as -0.5 becomes 0: time can stop but not run backwards.
    C().timeScale = std::max(0.0f, scale);
}
double Time::GameTime() {
    return C().gameTime;
}
double Time::RealTime() {
    return C().realTime;
}
int64_t Time::FrameCount() {
    return C().frameCount;
}
int Time::TargetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}

}  // namespace gw
