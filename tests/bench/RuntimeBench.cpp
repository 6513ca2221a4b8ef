// Cost of the frame loop per component, and of resuming waiting timed sequences.
#include <benchmark/benchmark.h>

#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

class Ticker : public Component {
  public:
    float total = 0.0f;
    void OnStep() override { total += Time::DeltaTime(); }
    void OnFrame() override { total += Time::DeltaTime(); }
};

// One frame with N components that each have a step and a frame callback. The reported
// time is per frame; divide by N (shown as the per-component rate) for the cost of one.
void BM_FrameLoop(benchmark::State& state) {
    Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        runtime.CreateObject("ticker").AddComponent<Ticker>();
    }
    runtime.RunFrames(1);
    for (auto _ : state) {
        runtime.Frame(1.0 / 50.0);  // one physics step per frame
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Most of a battle's components only react to calls (renderers, colliders, pooled parts):
// N components of which one in ten has callbacks.
void BM_FrameLoopMostlyReactive(benchmark::State& state) {
    Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& object = runtime.CreateObject("object");
        if (i % 10 == 0) {
            object.AddComponent<Ticker>();
        } else {
            object.AddComponent<Component>();
        }
    }
    runtime.RunFrames(1);
    for (auto _ : state) {
        runtime.Frame(1.0 / 50.0);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameLoopMostlyReactive)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Waiter : public Component {
  public:
    int wakes = 0;
    Sequence Loop(double seconds) {
        for (;;) {
            co_await WaitSeconds(seconds);
            ++wakes;
        }
    }
};

// N sequences waiting on game time; every frame a sixth of them fall due.
void BM_ResumeWaitingSequences(benchmark::State& state) {
    Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    GameObject& holder = runtime.CreateObject("holder");
    auto& waiter = holder.AddComponent<Waiter>();
    for (int i = 0; i < count; ++i) {
        waiter.StartSequence(waiter.Loop(0.1 * (1 + i % 6)));
    }
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["sequences"] = count;
    state.counters["wakes/frame"] =
        benchmark::Counter(static_cast<double>(waiter.wakes) / state.iterations());
}
BENCHMARK(BM_ResumeWaitingSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw
