/*
 * Ages one fire spot, hides it when its time is up and burns enemies that enter it.
 */
#include "abilities/Trail.h"

#include "enemies/Enemy.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace gw {

void Trail::InitTrail(int32_t damage, float durationFireTrail) {
    // The age is left alone, so a burning spot is measured against the new duration at once.
    maxTimeALive = durationFireTrail;
    debuff->myTickDamage = damage;
}

void Trail::Spawn(Vec3 position) {
    transform().SetPosition(position);
    // Re-laying a spot still burning gives it a full duration again.
    timeALive = 0.0f;
    if (!gameObject().ActiveSelf()) {
        gameObject().SetActive(true);
    }
    if (ParticleSystem* fire = fireParticle.Get()) {
        fire->Play();
    }
}

void Trail::Hide() {
    if (gameObject().ActiveSelf()) {
        gameObject().SetActive(false);
    }
}

void Trail::OnFrame() {
    timeALive += Time::DeltaTime();
    if (timeALive > maxTimeALive) {
        Hide();
    }
}

void Trail::OnTriggerEnter(Collider& other) {
    if (!burns) {
        return;
    }
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
        // The damage is read on entry, so a level-up counts for later entrants.
        burns->Take(debuff->myTickDamage)->Apply(*enemy);
    }
}

}  // namespace gw
