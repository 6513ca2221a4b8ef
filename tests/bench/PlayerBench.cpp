// The character's per-frame and per-step queries: the 25-ray sight fan the abilities cast
// and the magnet pull over a full coin pool. Compare medians across builds, not absolutes.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/GlobalVar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"
#include "player/Money.h"
#include "player/PickUpCollector.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "scenes/Layers.h"

namespace gw {
namespace {

struct Scene {
    Scene() {
        runtime.SetPhysics(&physics);
        layers::ConfigureBattleLayers(physics.Layers());
        Runtime::BuildScope scope(runtime);
        GameObject& root = runtime.CreateObject("Player");
        root.AddComponent<Rigidbody>();
        root.AddComponent<CapsuleCollider>(0.35f, 1.8f);
        collector = &root.AddComponent<PickUpCollector>();
        player = &root.AddComponent<Player>();
        player->pickUpCollector = *collector;
        player->enemyLayerMask = layers::EnemyMask;
        // Sixty enemies in rings around the character, as a busy battle has.
        for (int i = 0; i < 60; ++i) {
            GameObject& enemy = runtime.CreateObject("Enemy");
            enemy.SetLayer(layers::Enemy);
            const float radius = 2.0f + static_cast<float>(i % 4);
            enemy.transform().SetPosition(radius * GlobalVar::GetVectorFromAngle(i * 6.0f) +
                                          Vec3{0, 1.1f, 0});
            enemy.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0, 0.9f, 0});
        }
        for (int i = 0; i < 50; ++i) {
            GameObject& coin = runtime.CreateObject("Coin");
            coins.push_back(&coin.AddComponent<Money>());
        }
    }
    Runtime runtime;
    PhysicsWorld physics;
    Player* player = nullptr;
    PickUpCollector* collector = nullptr;
    std::vector<Money*> coins;
};

void BM_SightFan(benchmark::State& state) {
    Scene scene;
    scene.runtime.Frame(0.02);
    Vec3 hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.player->Raycasting(6.0f, 345.0f, 24, true, vec3::zero, hit));
    }
    state.counters["hits"] = static_cast<double>(scene.player->hitPoints.size());
}
BENCHMARK(BM_SightFan);

void BM_MagnetPullOfFiftyCoins(benchmark::State& state) {
    Scene scene;
    for (Money* coin : scene.coins) {
        scene.collector->Add(*coin);
    }
    int i = 0;
    for (auto _ : state) {
        // Far enough that none arrives: every coin moves each step.
        for (Money* coin : scene.coins) {
            coin->transform().SetPosition({20.0f + static_cast<float>(i++ % 7), 0.0f, 5.0f});
        }
        scene.collector->MoveToPlayer();
    }
}
BENCHMARK(BM_MagnetPullOfFiftyCoins);

}  // namespace
}  // namespace gw
