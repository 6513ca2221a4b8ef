#pragma once
// Drives the enemy's animator: "Attack" fires the strike trigger, every other state sets
// the integer parameter "AnimState" (0 idle, 1 walk, 2 die).

#include "enemies/EnemyTypes.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class EnemyAnimator : public Component {
  public:
    Handle<Animator> animator;

    void ChangeAnimation(EnemyAnimation state);
    // Parameters cleared and the first clip from its start, the bones at rest.
    void Rebind();
    EnemyAnimation GetAnimationState() const;

    static int AnimStateId();
    static int AttackId();
};

}  // namespace gw
