#include "weapons/PoolBullets.h"

#include "platform/math/Vector.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "weapons/Bullet.h"

namespace gw {

void BulletRing::PushBack(Bullet& bullet) {
    if (head_ == 0) {
        items_.emplace_back(bullet);
        return;
    }
    // The back of the queue is just before the head in the rotated vector.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_), Handle<Bullet>(bullet));
    ++head_;
}

Bullet* BulletRing::TakeFrontToBack() {
    if (items_.empty()) {
        return nullptr;
    }
    Bullet* front = items_[head_].Get();
    head_ = head_ + 1 < items_.size() ? head_ + 1 : 0;
    return front;
}

Bullet* BulletRing::At(size_t i) const {
    if (i >= items_.size()) {
        return nullptr;
    }
    return items_[(head_ + i) % items_.size()].Get();
}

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
