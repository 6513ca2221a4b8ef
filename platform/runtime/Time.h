#pragma once
// Game time and real time of the running runtime.
//
// Usage: Time::DeltaTime() inside OnFrame is the scaled frame time; inside OnStep it is the
// physics step (0.02 s). At time scale 0 no physics step runs and game time stands still;
// real time goes on.

#include <cstdint>

namespace gw {

struct Clock {
    double gameTime = 0.0;  // scaled seconds since the runtime started
    double realTime = 0.0;  // unscaled seconds since the runtime started
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    // A long stall (a breakpoint, a minimised window) must not turn into a burst of steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = 60;
    int64_t frameCount = 0;
    bool inStep = false;
};

class Time {
  public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double GameTime();
    static double RealTime();
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace gw
