// Cost of world-space reads on a model's parent chain: the animated parts of an enemy are
// read many times a frame (sight, aim, effects) while their root moves once a step.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// A chain of `depth` parts; each iteration moves the root, turns one middle part (an
// animator's bone) and reads every part's position and forward four times.
void BM_ChainReadsAfterAMove(benchmark::State& state) {
    Runtime runtime;
    const int depth = static_cast<int>(state.range(0));
    std::vector<Transform*> parts;
    for (int i = 0; i < depth; ++i) {
        GameObject& part = runtime.CreateObject("part", parts.empty() ? nullptr : parts.back());
        part.transform().SetLocalPosition({0.1f, 0.2f, 0.0f});
        parts.push_back(&part.transform());
    }
    float step = 0.0f;
    float sink = 0.0f;
    for (auto _ : state) {
        step += 0.01f;
        parts.front()->SetLocalPosition({step, 0.0f, 0.0f});
        parts[parts.size() / 2]->SetLocalRotation(Euler(0.0f, step * 10.0f, 0.0f));
        for (int read = 0; read < 4; ++read) {
            for (const Transform* part : parts) {
                sink += part->Position().x + part->Forward().z;
            }
        }
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * depth * 4);
}
BENCHMARK(BM_ChainReadsAfterAMove)->Arg(4)->Arg(12);

}  // namespace
}  // namespace gw
