#pragma once
// Tells the character's animation state machine whether it idles, runs or is dead,
// through the integer parameter "AnimState".

#include "platform/animation/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

// Values of "AnimState".
enum class PlayerAnimation { Idle = 0, Move = 1, Dead = 2 };

class PlayerAnimator : public Component {
  public:
    Handle<Animator> animator;
    static const int AnimState;  // the runtime's id of "AnimState", made once at start-up

    void ChangeAnimation(PlayerAnimation state);
};

}  // namespace gw
