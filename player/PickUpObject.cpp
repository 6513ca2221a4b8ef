/*
 * Takes a pickup from spawn to collection. Spawn arms the trigger, a contact leads to PlayerEnter,
 * which disarms it and queues the pickup with the player's collector, and that collector then
 * calls MoveTo and Collect.
 */
#include "player/PickUpObject.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "player/PickUpCollector.h"
#include "player/Player.h"

namespace gw {

void PickUpObject::Collect() {
    Hide();
}

void PickUpObject::Hide() {
    gameObject().SetActive(false);
}

void PickUpObject::MoveTo(Vec3& myPosition, Vec3 endPosition, float speed) {
    myPosition = transform().Position();
    const float maxStep = speed * Time::FixedDeltaTime();
    // MoveTowards stops at the end position, so a long step cannot overshoot it.
    transform().SetPosition(MoveTowards(myPosition, endPosition, maxStep));
}

void PickUpObject::OnTriggerStay(Collider& /*other*/) {
    // Whatever touched us: only the magnet can, by the layer matrix.
    PlayerEnter();
}

void PickUpObject::Spawn() {
    // PlayerEnter left the trigger off the last time this object was pulled; without this a reused
    // pickup could not be picked up again.
    if (SphereCollider* volume = sphereCollider.Get()) {
        volume->SetEnabled(true);
    }
    gameObject().SetActive(true);
}

void PickUpObject::PlayerEnter() {
    // OnTriggerStay repeats while the contact lasts, so the trigger goes off before the pickup is
    // queued.
    if (SphereCollider* volume = sphereCollider.Get()) {
        volume->SetEnabled(false);
    }
    if (Player* player = Player::instance.Get()) {
        if (PickUpCollector* collector = player->GetPickUpCollector()) {
            collector->Add(*this);
        }
    }
}

}  // namespace gw
