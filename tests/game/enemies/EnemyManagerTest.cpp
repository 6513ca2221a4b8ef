// The registry's stepping, its reactions to the two ends of a battle and respawn volumes.

#include <gtest/gtest.h>

#include <memory>

#include "core/GlobalEventManager.h"
#include "enemies/Debuff.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyMovement.h"
#include "game/enemies/EnemyTestSupport.h"
#include "platform/physics/Collider.h"

namespace gw {
namespace {

using test::BattleRig;
using test::TestKind;

TEST(EnemyManagerTest, ReRegisteringKeepsOneEntryAndUnknownRemovalsAreIgnored) {
    BattleRig rig;
    Enemy& dragon = rig.Spawn(TestKind(), {8.0f, 0.0f, 0.0f}, AIType::MoveToPoint);
    dragon.Init(rig.player->transform(), AIType::MoveToPoint);
    rig.registry->AddEnemy(dragon);
    EXPECT_EQ(rig.registry->Count(), 1);
    Enemy& stranger = rig.Spawn(TestKind(), {9.0f, 0.0f, 0.0f}, AIType::MoveToPlayer, false);
    rig.registry->KillEnemy(stranger);
    EXPECT_EQ(rig.registry->Count(), 1);
}

// An enemy that leaves during its own step hands its index to the next one, which is
// stepped only in the next physics step: nobody is stepped twice in one pass.
TEST(EnemyManagerTest, RemovalDuringAStepSkipsTheNextEnemyUntilTheNextStep) {
    BattleRig rig;
    Enemy& a = rig.Spawn(TestKind(5), {8.0f, 0.0f, 0.0f}, AIType::MoveToPoint);
    Enemy& b = rig.Spawn(TestKind(1000), {-8.0f, 0.0f, 0.0f});
    Enemy& c = rig.Spawn(TestKind(1000), {0.0f, 0.0f, 8.0f});
    auto killer = std::make_shared<CocktailDebuff>(100);
    auto burnB = std::make_shared<FireBootsDebuff>(0);
    auto burnC = std::make_shared<FireBootsDebuff>(0);
    killer->Apply(a);
    burnB->Apply(b);
    burnC->Apply(c);
    for (int s = 0; s < 25; ++s) {  // up to the step before the killing tick
        rig.runtime.Frame(0.02);
    }
    const float bBefore = burnB->elapsed;
    const float cBefore = burnC->elapsed;
    rig.runtime.Frame(0.02);  // a's 25th update ticks, kills and hides it
    ASSERT_FALSE(a.gameObject().ActiveSelf());
    EXPECT_EQ(rig.registry->Count(), 2);
    EXPECT_FLOAT_EQ(burnB->elapsed, bBefore) << "b took a's index and waits a step";
    EXPECT_GT(burnC->elapsed, cBefore);
    rig.runtime.Frame(0.02);
    EXPECT_GT(burnB->elapsed, bBefore);
}

TEST(EnemyManagerTest, CharacterDeathFreezesEveryEnemyAndEmptiesTheRegistry) {
    BattleRig rig;
    Enemy& a = rig.Spawn(TestKind(), {6.0f, 0.0f, 0.0f});
    Enemy& b = rig.Spawn(TestKind(), {0.0f, 0.0f, 6.0f}, AIType::MoveToPoint);
    rig.Frames(20);
    GlobalEventManager::PlayerDead();
    EXPECT_EQ(rig.registry->Count(), 0);
    for (Enemy* e : {&a, &b}) {
        EXPECT_EQ(e->enemyAI->curState, AIState::Idle);
        EXPECT_FLOAT_EQ(e->enemyAI->enemyMovement->speed, 0.0f);
        EXPECT_TRUE(e->gameObject().ActiveSelf()) << "they stay standing";
    }
    const Vec3 at = a.transform().Position();
    rig.Frames(60);
    EXPECT_LT(Distance(a.transform().Position(), at), 1e-3f) << "no enemy walks again";
    EXPECT_EQ(a.enemyAI->curState, AIState::Idle);
    b.TakeDamage(1000, TypeDamage::Default);  // hidden later: unregisters without effect
    EXPECT_EQ(rig.registry->Count(), 0);
}

TEST(EnemyManagerTest, WinHidesEveryRegisteredEnemyIncludingCorpses) {
    BattleRig rig(1);
    Enemy& corpse = rig.Spawn(TestKind(5), {6.0f, 0.0f, 0.0f});
    Enemy& walker = rig.Spawn(TestKind(), {0.0f, 0.0f, 6.0f});
    corpse.TakeDamage(5, TypeDamage::Default);
    GlobalEventManager::LevelComplete();
    EXPECT_FALSE(corpse.gameObject().ActiveSelf());
    EXPECT_FALSE(walker.gameObject().ActiveSelf());
    EXPECT_EQ(rig.registry->Count(), 0);
}

// A regular mob inside a respawn volume goes back to a spawn point in every step it is
// inside; a re-used enemy is hidden and unregistered.
TEST(EnemyManagerTest, RespawnVolumesPutEnemiesBack) {
    BattleRig rig(1, [](BattleRig& r) {
        test::AddSpawnerScene(r, 4, 1, 1, 1);
        r.spawner->enemyData.regular = {{test::PlainEnemyTemplate("A"), 0}};
        r.spawner->enemyData.bosses = {{test::PlainEnemyTemplate("Boss", true), 1e6f}};
        GameObject& volume = r.runtime.CreateObject("RespawnVolume");
        volume.SetLayer(test::kRespawnLayer);
        volume.transform().SetPosition({30.0f, 1.0f, 0.0f});
        volume.AddComponent<BoxCollider>(Vec3(4.0f)).SetTrigger(true);
        volume.AddComponent<RespawnTrigger>();
    });
    Enemy& mob = rig.Spawn(TestKind(), {30.0f, 0.0f, 0.0f});
    Enemy& ghost = rig.Spawn(TestKind(), {30.0f, 0.0f, 1.0f}, AIType::OnlyForward);
    rig.runtime.Frame(0.02);
    rig.runtime.Frame(0.02);
    bool onAPoint = false;
    for (const Handle<GameObject>& p : rig.spawner->spawnPoints) {
        onAPoint |=
            HorizontalDistance(mob.transform().Position(), p->transform().Position()) < 0.2f;
    }
    EXPECT_TRUE(onAPoint) << "the mob was moved to a spawn point";
    EXPECT_FALSE(ghost.gameObject().ActiveSelf()) << "the ghost was hidden";
    EXPECT_EQ(rig.registry->Count(), 1);
}

}  // namespace
}  // namespace gw
