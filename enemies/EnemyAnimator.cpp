/*
 * Turns an enemy's state into animator parameters, whose names are hashed once, at first use.
 * Without an animator, changes are dropped and the state reads as Idle.
 */
#include "enemies/EnemyAnimator.h"

namespace gw {

int EnemyAnimator::AnimStateId() {
    static const int id = Animator::StringToHash("AnimState");
    return id;
}

int EnemyAnimator::AttackId() {
    static const int id = Animator::StringToHash("Attack");
    return id;
}

void EnemyAnimator::ChangeAnimation(EnemyAnimation state) {
    Animator* target = animator.Get();
    if (!target) {
        return;
    }
    // A strike leaves "AnimState" as it was, so GetAnimationState keeps reporting the walk, idle
    // or death value set before it.
    if (state == EnemyAnimation::Attack) {
        target->SetTrigger(AttackId());
    } else {
        target->SetInteger(AnimStateId(), static_cast<int>(state));
    }
}

void EnemyAnimator::Rebind() {
    if (Animator* target = animator.Get()) {
        target->Rebind();
    }
}

EnemyAnimation EnemyAnimator::GetAnimationState() const {
    const Animator* target = animator.Get();
    return target ? static_cast<EnemyAnimation>(target->GetInteger(AnimStateId()))
                  : EnemyAnimation::Idle;
}

}  // namespace gw
