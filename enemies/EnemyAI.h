#pragma once
// The enemy's four-state machine. Each physics step it either turns from Idle to walking,
// walks towards its target, or stands and strikes while the character is within striking
// distance; Dead ends it until the next ResetAI. No path finding: a straight line.
//
//   Idle ──first step──▶ MoveToTarget ◀──out of range── AttackTarget
//                             └─────────in range──────────▶ ┘ (strikes when no cooldown)
//   any ──death──▶ Dead
//
// The strike only starts the strike animation; its hit frame deals the damage through
// EnemyAttackEvent.

#include "enemies/EnemyTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class EnemyMovement;
class EnemyAnimator;

class EnemyAI : public Component {
  public:
    Handle<EnemyMovement> enemyMovement;
    Handle<EnemyAnimator> enemyAnimator;
    Handle<GameObject> target;  // the point walked to
    AIType aiType = AIType::MoveToPlayer;
    AIState curState = AIState::Idle;
    bool cooldown = false;
    float attackSpeed = 1.0f;
    float cooldownTimer = 0.0f;

    void ResetAI(float speed, float attackSpeed);
    void InitAI(Transform& target, AIType aiType);
    void UpdateAI(float attackDistance);
    void Dead();
    // A pooled enemy handed out again: the model turned back to the world's forward and
    // the animator back at its first clip, as on a fresh copy.
    void Recycle();
    void PlayerDead();
    void Repel(float repelModif, float repelTime);
    AIType GetAIType() const { return aiType; }

  private:
    void Attack();
    void CooldownStep();
};

}  // namespace gw
