// The enemy's state machine, its walk and knock-back, and the strike through the animation.

#include <gtest/gtest.h>

#include "enemies/EnemyAI.h"
#include "enemies/EnemyAnimator.h"
#include "enemies/EnemyMovement.h"
#include "game/enemies/EnemyTestSupport.h"
#include "platform/runtime/Log.h"

namespace gw {
namespace {

using test::BattleRig;
using test::TestKind;

struct StateCase {
    const char* name;
    AIState from;
    float distance;  // of the character from the enemy; attackDistance is 0.9
    bool cooldown;
    AIState to;
    bool walks;
    bool strikes;
    int animState;  // "AnimState" afterwards; -1: left as it was
};

TEST(EnemyAITest, TransitionsOfTheFourStates) {
    const StateCase cases[] = {
        {"idle turns to walking without a step", AIState::Idle, 5.0f, false, AIState::MoveToTarget,
         false, false, 1},
        {"walks while out of range", AIState::MoveToTarget, 5.0f, false, AIState::MoveToTarget,
         true, false, -1},
        {"exactly at attackDistance is in range", AIState::MoveToTarget, 0.9f, false,
         AIState::AttackTarget, false, false, -1},
        {"in range without cooldown strikes", AIState::AttackTarget, 0.5f, false,
         AIState::AttackTarget, false, true, -1},
        {"in range during cooldown waits", AIState::AttackTarget, 0.5f, true, AIState::AttackTarget,
         false, false, -1},
        {"character left: back to walking", AIState::AttackTarget, 5.0f, false,
         AIState::MoveToTarget, true, false, 1},
        {"dead does nothing", AIState::Dead, 0.5f, false, AIState::Dead, false, false, -1},
    };
    for (const StateCase& c : cases) {
        BattleRig rig;
        Enemy& enemy = rig.Spawn(TestKind(), {c.distance, 0.0f, 0.0f}, AIType::MoveToPlayer,
                                 /*registered=*/false);
        EnemyAI& ai = *enemy.enemyAI.Get();
        Animator& animator = *ai.enemyAnimator->animator.Get();
        ai.curState = c.from;
        ai.cooldown = c.cooldown;
        animator.SetInteger(EnemyAnimator::AnimStateId(), 7);  // a marker: "not changed"
        const Vec3 before = enemy.transform().Position();

        ai.UpdateAI(enemy.attackDistance);
        EXPECT_EQ(ai.curState, c.to) << c.name;
        EXPECT_EQ(animator.IsTriggerSet(EnemyAnimator::AttackId()), c.strikes) << c.name;
        if (c.strikes) {
            EXPECT_TRUE(ai.cooldown) << c.name;
        }
        EXPECT_EQ(animator.GetInteger(EnemyAnimator::AnimStateId()),
                  c.animState < 0 ? 7 : c.animState)
            << c.name;
        rig.runtime.Frame(0.02);  // the physics step carries out the move
        const bool moved = Distance(enemy.transform().Position(), before) > 1e-4f;
        EXPECT_EQ(moved, c.walks) << c.name;
        if (c.walks) {
            EXPECT_LT(enemy.transform().Position().x, before.x) << c.name << ": towards it";
        }
    }
}

TEST(EnemyAITest, ImpossibleStateLogsTheErrorAndDoesNothingElse) {
    BattleRig rig;
    Enemy& enemy = rig.Spawn(TestKind(), {5.0f, 0.0f, 0.0f}, AIType::MoveToPlayer, false);
    EnemyAI& ai = *enemy.enemyAI.Get();
    ai.curState = static_cast<AIState>(4);
    LogCapture log;
    ai.UpdateAI(enemy.attackDistance);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CurState is out range"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(static_cast<int>(ai.curState), 4);
}

// A registered enemy next to the character strikes, the strike lands at the animation's
// hit frame, and the next strike waits until more than attackSpeed seconds have passed.
TEST(EnemyAITest, StrikeLandsFromTheAnimationAndRespectsTheCooldown) {
    BattleRig rig;
    Enemy& enemy = rig.Spawn(TestKind(), {0.7f, 0.0f, 0.0f});
    EnemyAI& ai = *enemy.enemyAI.Get();
    std::vector<int> strikeSteps;
    bool wasCooling = false;
    for (int s = 1; s <= 160; ++s) {
        rig.runtime.Frame(0.02);
        if (ai.cooldown && !wasCooling) {
            strikeSteps.push_back(s);
        }
        wasCooling = ai.cooldown;
    }
    // The strike's own step counts the first 0.02 s; the cooldown clears in the step whose
    // summed time first exceeds 1 s, and the next strike comes in the step after.
    int cooling = 0;
    for (float t = 0.0f; !(t > 1.0f); t += 0.02f) {
        ++cooling;
    }
    ASSERT_GE(strikeSteps.size(), 3u);
    EXPECT_EQ(strikeSteps[0], 3) << "idle, walking (in range), then the strike";
    int landed = 0;
    for (size_t i = 0; i < strikeSteps.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(strikeSteps[i] - strikeSteps[i - 1], cooling);
        }
        landed += strikeSteps[i] <= 160 - 25 ? 1 : 0;  // the hit frame is 0.36 s in
    }
    EXPECT_EQ(rig.vitals->health, 250 - 10 * landed)
        << "every strike's hit frame dealt the enemy's damage";
}

TEST(EnemyAITest, CharacterDeathLeavesEnemiesStandingIdle) {
    BattleRig rig;
    Enemy& enemy = rig.Spawn(TestKind(), {4.0f, 0.0f, 0.0f});
    rig.Frames(10);
    enemy.PlayerDead();
    EnemyAI& ai = *enemy.enemyAI.Get();
    EXPECT_EQ(ai.curState, AIState::Idle);
    EXPECT_EQ(ai.enemyAnimator->GetAnimationState(), EnemyAnimation::Idle);
    EXPECT_FLOAT_EQ(ai.enemyMovement->speed, 0.0f);
}

TEST(EnemyAITest, KnockBackSlidesAwayRenewsAndEndsAtFactorOne) {
    BattleRig rig;
    Enemy& enemy = rig.Spawn(TestKind(1000), {6.0f, 0.0f, 0.0f});
    EnemyMovement& movement = *enemy.enemyAI->enemyMovement.Get();
    rig.Frames(3);
    const float x0 = enemy.transform().Position().x;
    enemy.TakeDamage(1, TypeDamage::Default, 2.0f, 0.5f);
    rig.Frames(10);
    EXPECT_GT(enemy.transform().Position().x, x0) << "slides back, away from the character";
    EXPECT_TRUE(movement.isBusy);

    // A second hit restarts the count from 0 with its factor but keeps the first length.
    enemy.TakeDamage(1, TypeDamage::Default, 3.0f, 5.0f);
    EXPECT_FLOAT_EQ(movement.repelModif, 3.0f);
    rig.Frames(28);  // 0.47 s
    EXPECT_TRUE(movement.isBusy);
    rig.Frames(4);
    EXPECT_FALSE(movement.isBusy) << "ends after the first hit's 0.5 s, not 5 s";
    EXPECT_FLOAT_EQ(movement.repelModif, 1.0f);

    // In striking range a knock-back moves nothing.
    Enemy& close = rig.Spawn(TestKind(1000), {0.6f, 0.0f, 0.0f});
    rig.Frames(3);
    const Vec3 at = close.transform().Position();
    close.TakeDamage(1, TypeDamage::Default, 2.0f, 0.3f);
    rig.Frames(5);
    EXPECT_LT(Distance(close.transform().Position(), at), 0.05f);
}

TEST(EnemyAITest, ReusedEnemyHiddenMidRecoilWalksForwardAgain) {
    BattleRig rig;
    Enemy& dragon = rig.Spawn(TestKind(1000), {6.0f, 0.0f, 0.0f}, AIType::MoveToPoint);
    EnemyMovement& movement = *dragon.enemyAI->enemyMovement.Get();
    dragon.TakeDamage(1, TypeDamage::Default, 2.0f, 3.0f);
    rig.Frames(2);
    dragon.Respawn();  // hidden in the middle of the recoil
    ASSERT_FALSE(dragon.gameObject().ActiveSelf());
    dragon.transform().SetPosition({6.0f, 0.0f, 0.0f});
    dragon.Init(rig.player->transform(), AIType::MoveToPoint);
    rig.registry->AddEnemy(dragon);
    EXPECT_FALSE(movement.isBusy);
    EXPECT_FLOAT_EQ(movement.repelModif, 1.0f);
    rig.Frames(10);
    EXPECT_LT(dragon.transform().Position().x, 6.0f) << "walks forwards";
}

}  // namespace
}  // namespace gw
