// Frame cost of the window backend under Mesa's software rasteriser (llvmpipe, through
// SDL's offscreen driver) at 1280 x 720: a crowd of enemy-sized models (body, head, two
// eyes and a blob shadow each) plus a full battle HUD, with the draw calls it took.
// glFinish after each frame makes the time include the rasterising, not just the queueing.
//
// Run: SDL_VIDEODRIVER is set to offscreen here; build/release/tests/bench/RenderBench

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/render/gles3/GlesRenderer.h"
#include "platform/runtime/Runtime.h"
#include "render_window/RenderSceneTestSupport.h"

namespace gw {
namespace {

void BM_RenderCrowdWithHud(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GlesRenderer renderer(GlesOptions{false, true});
    std::string error;
    if (!renderer.Open(WindowOptions{1280, 720, false, "bench"}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Runtime runtime;
        const testscene::Scene scene = testscene::BuildShowcase(runtime);
        testscene::BuildHud(runtime);
        const int enemies = static_cast<int>(state.range(0));
        // A battle's crowd around the player, spaced as enemies that push one another.
        testscene::BuildCrowd(runtime, enemies, {0.0f, 0.0f, 4.0f}, enemies > 600 ? 0.45f : 0.9f);
        for (int i = 0; i < 3; ++i) {  // warm: buffers grown, glyphs laid out once
            runtime.Frame(1.0 / 60.0);
            renderer.Render(runtime);
        }
        glFinish();
        for (auto _ : state) {
            runtime.Frame(1.0 / 60.0);
            renderer.Render(runtime);
            glFinish();
        }
        const FrameStats& stats = renderer.LastFrameStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["instances"] = stats.instances;
        state.counters["triangles"] = stats.triangles;
        state.counters["ui_quads"] = stats.uiQuads;
        state.SetLabel(renderer.GpuName());
    }
}
BENCHMARK(BM_RenderCrowdWithHud)->Arg(60)->Arg(600)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
