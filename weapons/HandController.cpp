/*
 * Passes each call on to the arms in `hands`, skipping handles that no longer resolve. The facing
 * is read once per frame, so all arms search from the same direction. SearchTargets has to go on
 * running after PlayerDead, since the idle arms lower their IK weight only inside UpdateState.
 */
#include "weapons/HandController.h"

#include "core/GlobalVar.h"
#include "weapons/Gun.h"
#include "weapons/Hand.h"

namespace gw {

void HandController::_Reset() {
    for (const Handle<Hand>& hand : hands) {
        if (Hand* h = hand.Get()) {
            h->_Reset();
        }
    }
}

void HandController::ChangeWeapons(const Template& gunTemplate) {
    guns_.reserve(hands.size());  // at set-up: the list ReturnGuns fills
    for (const Handle<Hand>& hand : hands) {
        if (Hand* h = hand.Get()) {
            h->GetNewGun(gunTemplate);
        }
    }
}

void HandController::SearchTargets() {
    const Vec3 aim = RotatorForwardDirection();
    for (const Handle<Hand>& hand : hands) {
        if (Hand* h = hand.Get()) {
            h->UpdateState(aim);
        }
    }
    if (GlobalVar::playerDead) {
        if (ChainIKConstraint* head = headChainIKConstraint.Get()) {
            // Written again every frame while the player is dead, after the arms have been
            // updated.
            head->SetWeight(deadHeadWeight);
        }
    }
}

void HandController::PlayerDead() {
    for (const Handle<Hand>& hand : hands) {
        if (Hand* h = hand.Get()) {
            h->IdleState();
        }
    }
}

Vec3 HandController::RotatorForwardDirection() const {
    const GameObject* pivot = rotator.Get();
    return pivot ? pivot->transform().Forward() : transform().Forward();
}

const std::vector<Gun*>& HandController::ReturnGuns() const {
    guns_.clear();
    guns_.reserve(hands.size());
    for (const Handle<Hand>& hand : hands) {
        if (const Hand* h = hand.Get()) {
            // An arm without a gun adds a null entry, so callers must check each pointer.
            guns_.push_back(h->ReturnGun());
        }
    }
    return guns_;
}

}  // namespace gw
