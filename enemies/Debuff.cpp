/*
 * Counts down effects on an enemy and tells that enemy when they start and end. The base class
 * keeps the lifetime; a burn adds a second timer for its damage.
 */
#include "enemies/Debuff.h"

#include "enemies/Enemy.h"
#include "platform/runtime/Time.h"

namespace gw {

void Debuff::Apply(Enemy& target) {
    enemy = &target;
    target.ApplyDebuff(shared_from_this());
}

void Debuff::Remove() {
    if (enemy) {
        enemy->RemoveDebuff(*this);
    }
    elapsed = 0.0f;
}

void Debuff::Update() {
    elapsed += Time::DeltaTime();
    if (elapsed >= duration) {
        // The call is virtual, so an expiring burn clears its tick timer as well.
        Remove();
    }
}

BurnDebuff::BurnDebuff(int32_t tickDamage) : myTickDamage(tickDamage) {
    duration = 2.0f;
    tickRate = 0.5f;
}

void BurnDebuff::Update() {
    tickElapsed += Time::DeltaTime();
    if (tickElapsed >= tickRate) {
        if (enemy) {
            enemy->TakeDamage(myTickDamage, TypeDamage::Fire, DamageSource::Burn);
        }
        // The remainder is dropped: with steps of 0.2 s a tick comes every 0.6 s, not every 0.5 s.
        tickElapsed = 0.0f;
    }
    Debuff::Update();
}

void BurnDebuff::Remove() {
    tickElapsed = 0.0f;
    Debuff::Remove();
}

}  // namespace gw
