// Cost of one physics step with a crowd of enemy bodies pressing towards one point, the way
// a battle's enemies close in on the character: dynamic capsules (radius 0.35, height 1.8)
// that push one another apart. Each repetition builds a fresh crowd and lets it close in
// for 2 s before timing; the median over the repetitions is the figure to read.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

void SteerTowardsCentre(const std::vector<Rigidbody*>& crowd) {
    for (Rigidbody* body : crowd) {
        Vec3 to = -body->Position();
        to.y = 0.0f;
        body->SetVelocity(Length(to) > 0.9f ? Normalized(to) * 2.0f : vec3::zero);
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Runtime runtime;
    PhysicsWorld world;
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Rigidbody*> crowd;
    for (int i = 0; i < count; ++i) {
        const float heading = unit(rng) * 6.2831853f;
        const float distance = 5.0f + unit(rng) * static_cast<float>(count) / 100.0f;
        GameObject& enemy = runtime.CreateObject("enemy");
        enemy.transform().SetPosition(
            {distance * std::cos(heading), 0.0f, distance * std::sin(heading)});
        crowd.push_back(&enemy.AddComponent<Rigidbody>());
        enemy.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    }
    for (int i = 0; i < 100; ++i) {
        SteerTowardsCentre(crowd);
        world.Step(0.02f);
    }
    for (auto _ : state) {
        SteerTowardsCentre(crowd);
        world.Step(0.02f);
    }
    state.counters["bodies"] = count;
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(60)
    ->Arg(600)
    ->Arg(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw
