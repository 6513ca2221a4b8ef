// One battle frame with every active ability taken to level 4, in a crowd of 600 enemies
// standing in a grid around a character that runs a circle through them (so the boots lay
// their trail, the companion trails and turns, the aura and the bottles meet new bodies).
// The abilities are made as the battle makes them: their shipped content, their pools and
// look through the model kit, their cooldown ticks; the enemies run their burns every
// physics step as the registry does.
//
// Reported: time per frame (beside the same frame with no ability taken), and the C++ heap
// allocations per frame after a warm-up of thirty seconds of battle (the target is 0: the pools,
// burns and query buffers are all made before). The frame is the game's: 60 frames a second over
// the fixed 0.02 s step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "abilities/AbilityRegistry.h"
#include "abilities/Buff.h"
#include "abilities/BuffContent.h"
#include "core/GlobalVar.h"
#include "enemies/Enemy.h"
#include "game/AllocationTestSupport.h"
#include "platform/content/Content.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"
#include "scenes/BattleAbilities.h"
#include "scenes/GunModels.h"
#include "scenes/Layers.h"
#include "weapons/Armory.h"

namespace gw {
namespace {

// The registry's part of a frame: every enemy's step (here: its burns).
class CrowdStep : public Component {
  public:
    std::vector<Handle<Enemy>> enemies;
    void OnStep() override {
        for (const Handle<Enemy>& handle : enemies) {
            if (Enemy* e = handle.Get()) {
                e->UpdateEnemy();
            }
        }
    }
};

// The controller's part: every taken ability's tick, and the character's run.
class AbilityTicks : public Component {
  public:
    std::vector<Buff*> buffs;
    Handle<GameObject> character;
    float angle = 0.0f;
    void OnFrame() override {
        // 5 units a second on a circle of radius 6 through the crowd.
        angle += Time::DeltaTime() * 5.0f / 6.0f;
        if (GameObject* c = character.Get()) {
            c->transform().SetPosition({6.0f * std::cos(angle), 0.0f, 6.0f * std::sin(angle)});
        }
        for (Buff* buff : buffs) {
            buff->Working();
        }
    }
};

struct AbilityBattle {
    Runtime runtime;
    PhysicsWorld world;
    std::vector<std::string> taken;

    AbilityBattle(int enemies, bool withAbilities) {
        GlobalVar::talentModifs.assign(10, 0);
        runtime.clock().targetFrameRate = 60;
        runtime.SetPhysics(&world);
        layers::ConfigureBattleLayers(world.Layers());
        WeaponsContent weapons;
        AbilitiesContent abilities;
        std::string error;
        if (!LoadWeaponsContent(weapons, error) ||
            !LoadBattleAbilitiesContent(ContentFolder(), abilities, error)) {
            throw std::runtime_error(error);
        }
        std::vector<Buff*> buffs;
        AbilityTicks* ticks = nullptr;
        {
            Runtime::BuildScope scope(runtime);
            GameObject& character = runtime.CreateObject("Player");
            auto& player = character.AddComponent<Player>();
            player.enemyLayerMask = layers::EnemyMask;
            player.armory = BuildArmory(runtime, weapons, Weapon::Pistols, layers::Projectile);
            auto& crowd = runtime.CreateObject("Crowd").AddComponent<CrowdStep>();
            // A grid of standing bodies 1.1 apart.
            const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(enemies))));
            for (int i = 0; i < enemies; ++i) {
                GameObject& object = runtime.CreateObject("Enemy");
                object.SetLayer(layers::Enemy);
                object.transform().SetPosition(
                    {(static_cast<float>(i % side) - side * 0.5f) * 1.1f, 0.0f,
                     (static_cast<float>(i / side) - side * 0.5f) * 1.1f});
                auto& body = object.AddComponent<CapsuleCollider>(0.35f, 1.8f);
                body.SetCenter({0.0f, 0.9f, 0.0f});
                auto& enemy = object.AddComponent<Enemy>();
                enemy.maxHealth = enemy.curHealth = 1000000000;
                enemy.capsuleCollider = body;
                crowd.enemies.emplace_back(enemy);
            }
            GameObject& pools = runtime.CreateObject("AbilityPools");
            ticks = &runtime.CreateObject("Abilities").AddComponent<AbilityTicks>();
            ticks->character = character;
            for (const AbilityDef& def : AbilityList()) {
                const BuffContent* c = abilities.Find(def.name);
                if (!withAbilities || def.kind != BuffType::Active || !c) {
                    continue;
                }
                GameObject& object = runtime.CreateObject(def.className);
                Buff& buff = def.add(object);
                buff.ApplyContent(*c);
                buff.ReadContent(c->file.Root());
                const AbilitySetUp setUp{runtime,
                                         pools,
                                         layers::Ability,
                                         layers::Projectile,
                                         layers::EnemyMask,
                                         c->file.Root(),
                                         MakeAbilityModelBuilder(c->file.Root())};
                buff.SetUpPools(setUp);
                buffs.push_back(&buff);
                taken.push_back(def.name);
            }
        }
        runtime.RunFrames(2);  // every start has run: the abilities listen, the pools are full
        for (Buff* buff : buffs) {
            while (buff->level < 4) {
                buff->LevelUp();
            }
        }
        ticks->buffs = buffs;
        runtime.RunFrames(1800);  // half a minute: every pool, burn and list at its working size
    }
};

void BM_AbilitiesFrame(benchmark::State& state) {
    AbilityBattle battle(static_cast<int>(state.range(0)), state.range(1) != 0);
    const long before = test::Allocations();
    for (auto _ : state) {
        battle.runtime.RunFrames(1);
    }
    const long allocations = test::Allocations() - before;
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["abilities"] = static_cast<double>(battle.taken.size());
    state.counters["enemies"] = static_cast<double>(state.range(0));
}

// The second argument 0 runs the same crowd and character with no ability taken: the
// floor the abilities' cost is read against.
BENCHMARK(BM_AbilitiesFrame)->Args({600, 1})->Args({600, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw
