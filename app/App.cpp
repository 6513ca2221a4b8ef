#include "app/App.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "platform/render/Renderer.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "scenes/Scenes.h"

namespace gw {

std::unique_ptr<Renderer> MakeWindowRenderer();  // defined by the window backend, if built

int RunGame(const AppOptions& options, Renderer& renderer, std::ostream& err) {
    Log::SetVerbose(options.verbose);
    if (!options.dataDir.empty()) {
        Storage::SetDataFolder(options.dataDir);
    }
    if (options.seed) {
        Random::Seed(*options.seed);
    }
    std::string error;
    if (!renderer.Open(WindowOptions{}, &error)) {
        err << "gunwake: " << error << "\n"
            << "gunwake: to play without a window, run: gunwake --headless\n";
        return 1;
    }

    Runtime runtime;
    RegisterScenes(runtime);
    runtime.LoadScene(options.scene);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!renderer.PumpEvents()) {
            break;
        }
        double dt;
        if (renderer.IsHeadless()) {
            // Headless time is exact, so the same seed always plays the same game.
            dt = 1.0 / std::max(1, runtime.clock().targetFrameRate);
        } else {
            const auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        runtime.Frame(dt);
        renderer.Render(runtime);
        if (!renderer.IsHeadless() && runtime.clock().targetFrameRate > 0) {
            const auto frameEnd =
                last + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(1.0 / runtime.clock().targetFrameRate));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    if (!options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot, &error)) {
        err << "gunwake: " << error << "\n";
        return 1;
    }
    return 0;
}

int RunGame(const AppOptions& options, std::ostream& err) {
    std::unique_ptr<Renderer> renderer;
    if (!options.headless) {
        renderer = MakeWindowRenderer();
    }
    if (!renderer) {
        if (!options.headless) {
            err << "gunwake: this build has no window backend; run: gunwake --headless\n";
            return 1;
        }
        renderer = std::make_unique<NullRenderer>();
    }
    return RunGame(options, *renderer, err);
}

}  // namespace gw
