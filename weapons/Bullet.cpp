/*
 * Moves pooled projectiles, ages them and turns trigger contacts into damage. Spawn reactivates an
 * object and overwrites its last flight's state, each frame then advances it, and a contact goes
 * to the virtual Contact, where the subclass decides whether the flight ends. Hit and timeout both
 * end in HideObject, which leaves the object ready for another Spawn.
 */
#include "weapons/Bullet.h"

#include "core/GameEnums.h"
#include "enemies/Enemy.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace gw {

void Bullet::HideObject() {
    if (SphereCollider* sphere = sphereCollider.Get()) {
        sphere->SetEnabled(false);
    }
    gameObject().SetActive(false);
}

void Bullet::InitBase(Vec3 position, Quat rotationToTarget, int32_t damageValue, float speedValue,
                      float timeALiveValue) {
    gameObject().SetActive(true);
    // A projectile that HideObject made untouchable becomes touchable again, unless the
    // projectile itself was switched off.
    if (SphereCollider* sphere = sphereCollider.Get()) {
        sphere->SetEnabled(Enabled());
    }
    transform().SetPositionAndRotation(position, rotationToTarget);
    damage = damageValue;
    speed = speedValue;
    maxTimeALive = timeALiveValue;
    timeALive = 0.0f;
}

void Bullet::FlightStep() {
    const float dt = Time::DeltaTime();
    Transform& t = transform();
    // The step is scaled by frame time, so speed is in units per second: 20 for a lifetime of 1
    // covers about 20 units.
    t.SetPosition(t.Position() + t.Forward() * (speed * dt));
    timeALive += dt;
    if (timeALive > maxTimeALive) {
        HideObject();
    }
}

void Bullet::OnTriggerEnter(Collider& other) {
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
        Contact(*enemy);
    }
}

void Bullet::Contact(Enemy& enemy) {
    enemy.TakeDamage(damage, TypeDamage::Default, source);
}

void RegularBullet::Spawn(Vec3 position, Quat rotationToTarget, int32_t damageValue,
                          float speedValue, float timeALiveValue, bool isCritical) {
    InitBase(position, rotationToTarget, damageValue, speedValue, timeALiveValue);
    // Written on each spawn, since a reused bullet still holds the flag of its last shot.
    critical = isCritical;
}

void RegularBullet::Contact(Enemy& enemy) {
    enemy.TakeDamage(damage, critical ? TypeDamage::Critical : TypeDamage::Default, source);
    HideObject();
}

void ArrowBullet::Spawn(Vec3 position, Quat rotationToTarget, int32_t damageValue,
                        int32_t pierceValue, float speedValue, float timeALiveValue) {
    InitBase(position, rotationToTarget, damageValue, speedValue, timeALiveValue);
    pierce = pierceValue;
}

void ArrowBullet::ChangeScale(Vec3 newScale) {
    transform().SetLocalScale(newScale);
}

void ArrowBullet::Contact(Enemy& enemy) {
    Bullet::Contact(enemy);
    // With pierce 2 the first enemy leaves 1 and the arrow flies on; the second leaves 0 and hides
    // it. A starting value of 0 or less still hurts one enemy.
    --pierce;
    if (pierce <= 0) {
        HideObject();
    }
}

}  // namespace gw
