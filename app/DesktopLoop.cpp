// The desktop's loop around App: Tick paced to the target frame rate, with no wait on
// events. The browser's loop (web/BrowserLoop.cpp) replaces this file in a web build.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "app/App.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace gw {

int RunGame(const AppOptions& options, Renderer& renderer, std::ostream& err, InputSource* input) {
    App app(options, renderer, input, std::cout, err);
    if (!app.Start()) {
        return app.Finish();
    }
    using Clock = std::chrono::steady_clock;
    const bool paced = !renderer.IsHeadless();
    Clock::time_point next = Clock::now();
    // Frame pacing, logged with -v: the mean frame time over each few seconds.
    Clock::time_point windowStart = next;
    int64_t windowFrames = 0;
    const int group = app.FramesPerShownFrame();
    while (app.Tick()) {
        if (!paced || app.Frames() % group != 0) {
            continue;  // fast-forwarded: the group's frames run back to back, then one wait
        }
        int rate = app.GetRuntime().clock().targetFrameRate;
        if (!app.LastInput().visible) {
            // Minimised, nothing is drawn and the battle stands still: ten frames a second
            // keep the events flowing at little cost.
            rate = std::min(rate, 10);
        }
        if (rate > 0) {
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / rate));
            next += period;
            const Clock::time_point now = Clock::now();
            if (now > next + period) {
                next = now;  // fell behind (a stall, a slow machine): no sprint to catch up
            } else {
                std::this_thread::sleep_until(next);
            }
        }
        if (++windowFrames == 300) {
            const double seconds =
                std::chrono::duration<double>(Clock::now() - windowStart).count();
            Log::Info("frames: mean " + std::to_string(1000.0 * seconds / 300.0) + " ms over 300");
            windowStart = Clock::now();
            windowFrames = 0;
        }
    }
    return app.Finish();
}

}  // namespace gw
