/*
 * Fills the two projectile rings and hands out their entries. `curTypeBullet` remembers which
 * template the gun's ring was made from, and `countBullet`, set from the weapon's entry, also
 * sizes the companion's ring.
 */
#include "weapons/PoolBullets.h"

#include "platform/math/Vector.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "weapons/Bullet.h"

namespace gw {
namespace {

void Hide(Bullet& bullet) {
    bullet.HideObject();
}

}  // namespace

void PoolBullets::CreateNewBullets(Weapon weapon) {
    const GunPool& entry = gunPools[static_cast<size_t>(weapon)];
    countBullet = entry.count;
    // Pistols and shotguns share template index 0, so changing between them keeps the existing
    // ring.
    if (entry.templateIndex == curTypeBullet) {
        return;
    }
    curTypeBullet = entry.templateIndex;
    bullets.Clear();
    // A refill of the former kind must not go on appending to the new pool.
    StopSequence(refill_);
    refill_ = StartSequence(SpawnInThread());
}

Sequence PoolBullets::SpawnInThread() {
    bullets.Reserve(static_cast<size_t>(countBullet));
    for (int32_t i = 0; i < countBullet; ++i) {
        bullets.Add(gameObject().runtime(), bulletsPrefab[static_cast<size_t>(curTypeBullet)],
                    &transform(), Hide);
        // The members are read again after each pause, which is why the old sequence must be
        // stopped before another kind is filled.
        co_await NextFrame();
    }
}

void PoolBullets::CreateLittleBuddyBullets() {
    if (littleBuddyBullets.Size() > 1) {
        return;
    }
    littleBuddyBullets.Reserve(littleBuddyBullets.Size() + static_cast<size_t>(countBullet));
    // Made in one go, without pauses between copies.
    for (int32_t i = 0; i < countBullet; ++i) {
        littleBuddyBullets.Add(gameObject().runtime(), littleBuddyBulletPrefab, &transform(), Hide);
    }
}

Bullet* PoolBullets::SpawnBullet() {
    return bullets.Take();
}

Bullet* PoolBullets::SpawnLittleBuddyBullet() {
    return littleBuddyBullets.Take();
}

}  // namespace gw
