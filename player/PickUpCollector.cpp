/*
 * Keeps the list of pickups being pulled and moves each of them once per MoveToPlayer call.
 * Arrivals are collected during the walk over the list and taken out of it afterwards, through the
 * scratch list `remove`.
 */
#include "player/PickUpCollector.h"

#include <algorithm>

#include "core/GlobalVar.h"
#include "platform/runtime/GameObject.h"
#include "player/Player.h"

namespace gw {

PickUpCollector::PickUpCollector() {
    // Room for every pooled pickup at once, so the pull does not reach the heap in a battle.
    movable.reserve(128);
    remove.reserve(128);
}

void PickUpCollector::Add(PickUpObject& pickUp) {
    movable.emplace_back(pickUp);
}

void PickUpCollector::MoveToPlayer() {
    if (movable.empty() || stopped_) {
        return;
    }
    const Player* player = Player::instance.Get();
    // Without a player the pull aims at this component's own object.
    const Vec3 at = player ? player->CurrentPosition() : gameObject().transform().Position();
    const Vec3 target{at.x, GlobalVar::RaycastYPosition, at.z};
    const float arrival = TOLERANCE * TOLERANCE;
    for (size_t i = 0; i < movable.size(); ++i) {
        PickUpObject* pickUp = movable[i].Get();
        // An entry whose pickup no longer exists is skipped, not erased.
        if (!pickUp) {
            continue;
        }
        Vec3 before;
        pickUp->MoveTo(before, target, speed);
        // The gap is measured from where the pickup stood before this step's move, so one that
        // comes within range by this move is collected on the next call at the earliest.
        const Vec3 gap = before - target;
        if (Dot(gap, gap) < arrival) {
            // Erasing from movable here would shift the later entries down and make the loop skip
            // one, so the handle is only noted.
            remove.push_back(movable[i]);
            pickUp->Collect();
        }
    }
    for (const Handle<PickUpObject>& done : remove) {
        Remove(done);
    }
    remove.clear();
}

void PickUpCollector::MagneticRadius(float radius) {
    GlobalVar::CheckModificator(radius, GlobalVar::lootRangeModifBuff, MathAction::Plus);
    if (SphereCollider* magnet = magnetCollider.Get()) {
        magnet->SetRadius(radius);
    }
}

void PickUpCollector::Remove(const Handle<PickUpObject>& pickUp) {
    // The first occurrence only: a reused pickup may be listed twice.
    if (auto it = std::find(movable.begin(), movable.end(), pickUp); it != movable.end()) {
        movable.erase(it);
    }
}

}  // namespace gw
