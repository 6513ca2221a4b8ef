// One frame of the character's two arms searching and firing, in a crowd of 60, 600 and
// 3,000 enemies standing in a grid around the character (the grid reaches well past the
// sight fans, so the crowd's size shows only through the physics broadphase).
//
// Each iteration is the worst frame: both arms cast their full fan (25 rays each), find
// the nearest enemy, have their hand on its goal with the IK in, and fire a shot from the
// pool ring. Reported: time per frame and rays per frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/GlobalVar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"
#include "scenes/GunModels.h"
#include "scenes/Layers.h"
#include "weapons/Armory.h"
#include "weapons/Gun.h"
#include "weapons/Hand.h"
#include "weapons/HandController.h"
#include "weapons/PoolBullets.h"

namespace gw {
namespace {

struct Crowd {
    Runtime runtime;
    PhysicsWorld world;
    HandController* arms = nullptr;

    Crowd(Weapon weapon, int enemies) {
        runtime.SetPhysics(&world);
        layers::ConfigureBattleLayers(world.Layers());
        WeaponsContent content;
        std::string error;
        if (!LoadWeaponsContent(content, error)) {
            throw std::runtime_error(error);
        }
        {
            Runtime::BuildScope scope(runtime);
            GameObject& character = runtime.CreateObject("Player");
            auto& player = character.AddComponent<Player>();
            player.enemyLayerMask = layers::EnemyMask;
            Armory& armory = BuildArmory(runtime, content, weapon, layers::Projectile);
            player.armory = armory;
            GameObject& rotator = runtime.CreateObject("Rotator", &character.transform());
            ArmRig rigs[2];
            for (int side = 0; side < 2; ++side) {
                GameObject& shoulder = runtime.CreateObject("Shoulder", &rotator.transform());
                shoulder.transform().SetLocalPosition({side == 0 ? -0.25f : 0.25f, 1.12f, 0.0f});
                GameObject& elbow = runtime.CreateObject("Elbow", &shoulder.transform());
                elbow.transform().SetLocalPosition({0.0f, -0.32f, 0.0f});
                GameObject& hand = runtime.CreateObject("Hand", &elbow.transform());
                hand.transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
                rigs[side] = {&shoulder, &elbow, &hand};
            }
            arms =
                &BuildArms(character, rotator, rigs[0], rigs[1], content.leftArm, content.rightArm);
            // A grid of standing bodies 1.1 apart, leaving the character room.
            const int side = static_cast<int>(std::ceil(std::sqrt(enemies + 9.0)));
            int placed = 0;
            for (int i = 0; i < side * side && placed < enemies; ++i) {
                const float x = (static_cast<float>(i % side) - side * 0.5f) * 1.1f;
                const float z = (static_cast<float>(i / side) - side * 0.5f) * 1.1f;
                if (x * x + z * z < 2.0f) {
                    continue;
                }
                GameObject& enemy = runtime.CreateObject("Enemy");
                enemy.SetLayer(layers::Enemy);
                enemy.transform().SetPosition({x, 0.0f, z});
                enemy.AddComponent<CapsuleCollider>(0.4f, 1.6f).SetCenter({0.0f, 0.8f, 0.0f});
                ++placed;
            }
            arms->_Reset();
            arms->ChangeWeapons(armory.GetCurrentGunTemplate());
        }
        // Fill the pool and let the world take in every body.
        runtime.RunFrames(50);
    }

    // Puts both arms in the state of a frame in which they search and fire.
    void ReadyToFire() {
        for (const Handle<Hand>& handle : arms->hands) {
            Hand& hand = *handle.Get();
            hand.handState = HandState::SearchTarget;
            hand.searchTimer = Hand::searchRate;
            hand.isCanShot = true;
            hand.chainIKConstraint->SetWeight(1.0f);
        }
    }
};

void ArmsFrame(benchmark::State& state, Weapon weapon) {
    Crowd crowd(weapon, static_cast<int>(state.range(0)));
    // One frame first, so each hand's IK target sits on its goal.
    crowd.ReadyToFire();
    for (int i = 0; i < 10; ++i) {
        crowd.arms->SearchTargets();
        crowd.ReadyToFire();
    }
    int64_t rays = 0;
    for (const Handle<Hand>& h : crowd.arms->hands) {
        rays -= h->raysCast;
    }
    for (auto _ : state) {
        crowd.ReadyToFire();
        crowd.arms->SearchTargets();
    }
    for (const Handle<Hand>& h : crowd.arms->hands) {
        rays += h->raysCast;
    }
    state.counters["rays/frame"] =
        static_cast<double>(rays) / static_cast<double>(state.iterations());
    state.counters["enemies"] = static_cast<double>(state.range(0));
}

void BM_ArmsSearchAndFire_Pistol(benchmark::State& state) {
    ArmsFrame(state, Weapon::Pistols);
}
void BM_ArmsSearchAndFire_Shotgun(benchmark::State& state) {
    ArmsFrame(state, Weapon::Shotguns);
}
void BM_ArmsSearchAndFire_Crossbow(benchmark::State& state) {
    ArmsFrame(state, Weapon::Crossbows);
}

BENCHMARK(BM_ArmsSearchAndFire_Pistol)->Arg(60)->Arg(600)->Arg(3000);
BENCHMARK(BM_ArmsSearchAndFire_Shotgun)->Arg(60)->Arg(600)->Arg(3000);
BENCHMARK(BM_ArmsSearchAndFire_Crossbow)->Arg(60)->Arg(600)->Arg(3000);

}  // namespace
}  // namespace gw
