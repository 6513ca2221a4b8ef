#include "weapons/PoolBullets.h"

#include "platform/math/Vector.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "weapons/Bullet.h"

namespace gw {

void PoolBullets::CreateNewBullets(Weapon weapon) {
    const GunPool& entry = gunPools[static_cast<size_t>(weapon)];
    countBullet = entry.count;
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
        if (Bullet* bullet = MakeHidden(bulletsPrefab[static_cast<size_t>(curTypeBullet)])) {
            bullets.PushBack(*bullet);
        }
        co_await NextFrame();
    }
}

void PoolBullets::CreateLittleBuddyBullets() {
    if (littleBuddyBullets.Size() > 1) {
        return;
    }
    littleBuddyBullets.Reserve(littleBuddyBullets.Size() + static_cast<size_t>(countBullet));
    for (int32_t i = 0; i < countBullet; ++i) {
        if (Bullet* bullet = MakeHidden(littleBuddyBulletPrefab)) {
            littleBuddyBullets.PushBack(*bullet);
        }
    }
}

Bullet* PoolBullets::MakeHidden(const Template& prefab) {
    GameObject& copy =
        gameObject().runtime().Instantiate(prefab, vec3::zero, IdentityQuat(), &transform());
    Bullet* bullet = copy.GetComponent<Bullet>();
    if (bullet) {
        bullet->HideObject();
    }
    return bullet;
}

Bullet* PoolBullets::SpawnBullet() {
    return bullets.TakeFrontToBack();
}

Bullet* PoolBullets::SpawnLittleBuddyBullet() {
    return littleBuddyBullets.TakeFrontToBack();
}

}  // namespace gw
