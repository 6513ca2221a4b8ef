// The battle's regular mobs and bosses come from pools made at set-up: a spawn hands out an
// idle member, a death hides it a second later, and a warm battle's spawn and kill cycles
// make nothing on the heap.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/GlobalVar.h"
#include "enemies/Debuff.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/Spawner.h"
#include "game/AllocationTestSupport.h"
#include "game/enemies/EnemyTestSupport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "player/PlayerData.h"
#include "scenes/BattleScene.h"

namespace gw {
namespace {

struct PooledBattle {
    test::ScratchFolder folder;
    Runtime runtime;
    PhysicsWorld physics;
    BattleScene scene;
    EnemyManager* registry = nullptr;
    Spawner* spawner = nullptr;

    PooledBattle() {
        test::ResetBattleStatics();
        runtime.SetPhysics(&physics);
        scene = BuildBattleScene(runtime);
        registry = scene.levelManager->enemyManager.Get();
        spawner = registry ? registry->GetSpawner() : nullptr;
    }

    // The character stands and cannot fall, so the clock keeps releasing enemies.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            PlayerData* vitals = scene.player->GetPlayerData();
            vitals->health = vitals->maxHealth;
            runtime.Frame(1.0 / 60.0);
        }
    }

    bool Registered(const Enemy& e) const {
        return std::find(registry->onScene.begin(), registry->onScene.end(), Handle<Enemy>(e)) !=
               registry->onScene.end();
    }

    void KillAll() {
        // Indexed: a death may hide and unregister at once.
        for (size_t i = 0; i < registry->onScene.size(); ++i) {
            if (Enemy* e = registry->onScene[i].Get()) {
                e->TakeDamage(1 << 28, TypeDamage::Default);
            }
        }
    }
};

TEST(EnemyPoolTest, SpawnsHandOutPooledMobsThatComeBackFreshAfterTheirDeath) {
    LogCapture log;
    PooledBattle b;
    ASSERT_NE(b.spawner, nullptr);
    ASSERT_FALSE(b.spawner->enemyData.regular.empty());
    const EnemyPool* pool = b.spawner->enemyData.regular[0].pool.get();
    ASSERT_NE(pool, nullptr) << "the battle's regular mobs come from a pool";
    EXPECT_GE(pool->Size(), static_cast<size_t>(EnemyManager::kMaxOnScene + 1))
        << "a kind's pool holds what the registry lets onto the field";
    EXPECT_EQ(b.spawner->enemyData.regular[1].pool.get(), pool) << "rows of a kind share";
    const GameObject* parent = b.spawner->enemyParent.Get();
    ASSERT_NE(parent, nullptr);
    const size_t members = parent->transform().Children().size();

    b.Frames(60 * 4);
    ASSERT_GT(b.registry->Count(), 0);
    Enemy* first = b.registry->onScene[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->pooled);
    // Burning when it dies: the burn freezes on the corpse and must not come back with it.
    auto burn = std::make_shared<CocktailDebuff>(1);
    burn->duration = 60.0f;
    burn->Apply(*first);
    b.Frames(2);
    ASSERT_EQ(first->debuffs.size(), 1u);
    first->TakeDamage(1 << 28, TypeDamage::Default);
    ASSERT_TRUE(first->isDead);
    b.Frames(30);
    EXPECT_TRUE(first->gameObject().ActiveSelf()) << "the corpse lies for a second";
    EXPECT_TRUE(b.Registered(*first)) << "and counts towards the cap meanwhile";
    b.Frames(35);
    EXPECT_FALSE(first->gameObject().ActiveSelf()) << "then it is hidden, not destroyed";
    EXPECT_FALSE(b.Registered(*first)) << "and unregistered";

    // Run until the pool hands that member out again: it is alive, whole and at rest.
    int frames = 0;
    while (!first->gameObject().ActiveSelf() && frames < 60 * 60) {
        b.KillAll();
        b.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(first->gameObject().ActiveSelf()) << "the member was handed out again";
    EXPECT_FALSE(first->isDead);
    EXPECT_EQ(first->curHealth, first->maxHealth);
    EXPECT_TRUE(first->capsuleCollider->Enabled());
    EXPECT_TRUE(first->debuffs.empty()) << "a fresh copy carries no burn";
    EXPECT_EQ(parent->transform().Children().size(), members)
        << "no enemy was made or destroyed in battle";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].text);
}

TEST(EnemyPoolTest, AMemberInPlayIsNeverTakenOverAndADeadOneComesBackAtASpawnPoint) {
    auto pool = std::make_shared<EnemyPool>();
    test::BattleRig rig(1, [&pool](test::BattleRig& r) {
        test::AddSpawnerScene(r, 4, 1, 1, 1);
        r.spawner->enemyData.regular = {{test::PlainEnemyTemplate("A"), 0, pool}};
        r.spawner->enemyData.bosses = {{test::PlainEnemyTemplate("Boss", true), 1e6f}};
    });
    // Filled after the scene is built, as the battle's own pools are.
    pool->Fill(rig.runtime, test::PlainEnemyTemplate("A"), 2, nullptr, [](Enemy& e) {
        e.pooled = true;
        e.gameObject().SetActive(false);
    });
    LogCapture log;
    auto frameUntil = [&rig](auto done) {
        for (int i = 0; i < 60 * 10 && !done(); ++i) {
            rig.runtime.Frame(1.0 / 60.0);
        }
    };
    frameUntil([&] { return rig.registry->Count() == 2; });
    ASSERT_EQ(rig.registry->Count(), 2);
    Enemy* first = rig.registry->onScene[0].Get();
    const Enemy* second = rig.registry->onScene[1].Get();
    ASSERT_NE(first, second);
    rig.Frames(60);  // two more releases fall due, with both members in play
    EXPECT_EQ(rig.registry->Count(), 2) << "a pool with every member out hands out nothing";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "said once, not every half second";

    first->transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
    first->TakeDamage(1 << 20, TypeDamage::Default);
    frameUntil([&] { return !first->gameObject().ActiveSelf(); });
    frameUntil([&] { return first->gameObject().ActiveSelf(); });
    ASSERT_TRUE(first->gameObject().ActiveSelf()) << "the hidden member was handed out again";
    EXPECT_FALSE(first->isDead);
    EXPECT_EQ(first->curHealth, first->maxHealth);
    EXPECT_EQ(rig.registry->Count(), 2);
    bool atPoint = false;
    for (const Handle<GameObject>& point : rig.spawner->spawnPoints) {
        atPoint |= Distance(point->transform().Position(), first->transform().Position()) < 1e-4f;
    }
    EXPECT_TRUE(atPoint) << "it comes back at a spawn point";
    EXPECT_NEAR(Dot(first->transform().Forward(), vec3::forward), 1.0f, 1e-4f) << "unturned";
}

TEST(EnemyPoolTest, AWarmBattleSpawnsAndKillsWithoutAllocating) {
    PooledBattle b;
    ASSERT_NE(b.spawner, nullptr);
    // Warm: every member of the first kind has been out once, and each system has met
    // its first kill, coin and number.
    for (int cycle = 0; cycle < 20; ++cycle) {
        b.Frames(60 * 3);
        b.KillAll();
    }
    b.Frames(90);
    const int killsBefore = GlobalVar::levelKills;
    const long before = test::Allocations();
    for (int cycle = 0; cycle < 10; ++cycle) {
        b.Frames(60 * 3);
        b.KillAll();
    }
    b.Frames(90);
    const long made = test::Allocations() - before;
    EXPECT_GT(GlobalVar::levelKills - killsBefore, 50) << "the cycles spawned and killed";
    EXPECT_EQ(made, 0) << "spawn and kill cycles in a warm battle allocated";
}

}  // namespace
}  // namespace gw
