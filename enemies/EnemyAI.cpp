/*
 * Drives one enemy as a state machine that idles, walks, attacks or lies dead. Each step UpdateAI
 * passes the target's position to EnemyMovement, which reports through canAttack whether a strike
 * is possible, and a change of state picks the clip EnemyAnimator plays. Attack starts a clip and
 * a cooldown but deals no damage itself.
 */
#include "enemies/EnemyAI.h"

#include "enemies/EnemyAnimator.h"
#include "enemies/EnemyMovement.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace gw {

void EnemyAI::ResetAI(float newSpeed, float newAttackSpeed) {
    // UpdateAI has no way out of Dead, so a re-used enemy needs this to move again.
    curState = AIState::Idle;
    if (EnemyMovement* movement = enemyMovement.Get()) {
        movement->SetSpeed(newSpeed);
    }
    attackSpeed = newAttackSpeed;
    cooldownTimer = 0.0f;
    cooldown = false;
}

void EnemyAI::InitAI(Transform& newTarget, AIType newAiType) {
    target = &newTarget.gameObject();
    aiType = newAiType;
}

void EnemyAI::UpdateAI(float attackDistance) {
    const GameObject* goal = target.Get();
    // A target that is gone leaves the enemy walking onto its own spot.
    const Vec3 targetPosition = goal ? goal->transform().Position() : transform().Position();
    EnemyMovement* movement = enemyMovement.Get();
    EnemyAnimator* animator = enemyAnimator.Get();
    // Starts false on each step, so an enemy without a movement component does not attack.
    bool canAttack = false;
    switch (curState) {
        case AIState::Idle:
            // Idle lasts one step: the clip changes now and the walk begins on the next one.
            curState = AIState::MoveToTarget;
            if (animator) {
                animator->ChangeAnimation(EnemyAnimation::Move);
            }
            break;
        case AIState::MoveToTarget:
            if (movement) {
                movement->MoveToTarget(targetPosition, attackDistance, canAttack);
            }
            if (canAttack) {
                // The strike waits for the next step, where the distance is tested again first.
                curState = AIState::AttackTarget;
            }
            break;
        case AIState::AttackTarget:
            if (movement) {
                // Still called while attacking, because this call is what refreshes canAttack when
                // the target moves off.
                movement->MoveToTarget(targetPosition, attackDistance, canAttack);
            }
            if (!canAttack) {
                curState = AIState::MoveToTarget;
                if (animator) {
                    animator->ChangeAnimation(EnemyAnimation::Move);
                }
            } else if (!cooldown) {
                Attack();
            }
            break;
        case AIState::Dead:
            break;
        default:
            Log::Error("CurState is out range");
            break;
    }
    // Runs whatever the state, so a cooldown goes on while the enemy chases a target that has
    // moved away.
    CooldownStep();
}

void EnemyAI::Attack() {
    cooldown = true;
    if (EnemyAnimator* animator = enemyAnimator.Get()) {
        animator->ChangeAnimation(EnemyAnimation::Attack);
    }
}

void EnemyAI::CooldownStep() {
    if (!cooldown) {
        return;
    }
    cooldownTimer += Time::DeltaTime();
    // The comparison is strict and the striking step counts too: with attackSpeed 1 and steps of
    // 0.25 s the timer passes 1 at 1.25, on the fifth step, and the next strike can come on the
    // sixth.
    if (cooldownTimer > attackSpeed) {
        cooldownTimer = 0.0f;
        cooldown = false;
    }
}

void EnemyAI::Recycle() {
    if (EnemyMovement* movement = enemyMovement.Get()) {
        if (GameObject* pivot = movement->rotator.Get()) {
            pivot->transform().SetLocalRotation(IdentityQuat());
        }
    }
    if (EnemyAnimator* animator = enemyAnimator.Get()) {
        animator->Rebind();
    }
}

void EnemyAI::Dead() {
    curState = AIState::Dead;
    if (EnemyAnimator* animator = enemyAnimator.Get()) {
        animator->ChangeAnimation(EnemyAnimation::Die);
    }
}

void EnemyAI::PlayerDead() {
    curState = AIState::Idle;
    if (EnemyAnimator* animator = enemyAnimator.Get()) {
        animator->ChangeAnimation(EnemyAnimation::Idle);
    }
    if (EnemyMovement* movement = enemyMovement.Get()) {
        // The speed is zeroed and the target kept; ResetAI sets a speed again at the enemy's next
        // Init.
        movement->SetSpeed(0.0f);
    }
}

void EnemyAI::Repel(float repelModif, float repelTime) {
    if (EnemyMovement* movement = enemyMovement.Get()) {
        movement->Repel(repelModif, repelTime);
    }
}

}  // namespace gw
