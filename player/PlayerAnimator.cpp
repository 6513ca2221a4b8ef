/*
 * Writes the given state's integer value into the animator's AnimState parameter, and does nothing
 * without an animator.
 */
#include "player/PlayerAnimator.h"

#include "core/GlobalVar.h"

namespace gw {

const int PlayerAnimator::AnimState = Animator::StringToHash("AnimState");

void PlayerAnimator::ChangeAnimation(PlayerAnimation state) {
    if (Animator* a = animator.Get()) {
        a->SetInteger(AnimState, GlobalVar::IntValue(state));
    }
}

}  // namespace gw
