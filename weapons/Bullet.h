#pragma once
// Projectiles: pooled scene objects with a small trigger sphere that fly straight along
// their own forward axis, hurt the enemies they touch through Enemy::TakeDamage and hide
// when they hit or when their time is up.
//
// Rules of use:
// - A projectile lives in a pool (PoolBullets) and is re-initialised in place by Spawn;
//   it is never made or destroyed while guns fire.
// - The sphere sits on a layer that meets only enemies, so every contact is a candidate;
//   an object without an Enemy is still ignored.
// - Hiding disables the sphere at once, so the other overlaps reported in the same physics
//   step are dropped: a regular bullet that meets two enemies in one step hurts only the
//   first, an arrow only its first `pierce`.
//
// Usage:
//   auto* bullet = static_cast<RegularBullet*>(armory.SpawnBullet());
//   bullet->Spawn(muzzle, LookRotation(dir), 12, 20.0f, 1.0f, false);

#include <cstdint>

#include "core/DamageLedger.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class Enemy;

class Bullet : public Component {
  public:
    int32_t damage = 0;
    float speed = 0.0f;
    float timeALive = 0.0f;
    float maxTimeALive = 0.0f;
    Handle<SphereCollider> sphereCollider;  // set on the template
    // Who the hits count for: set by whoever fires the projectile (a gun: its own name).
    DamageSource source = DamageSource::Other;

    // Disables the sphere and makes the object inactive.
    void HideObject();

    void OnFrame() override { FlightStep(); }
    void OnTriggerEnter(Collider& other) override;

  protected:
    // The common part of every spawn.
    void InitBase(Vec3 position, Quat rotationToTarget, int32_t damageValue, float speedValue,
                  float timeALiveValue);
    // Flies along the forward axis and ages; hides past the lifetime.
    virtual void FlightStep();
    // A touch of `enemy`: the base hurts it with a default hit and flies on.
    virtual void Contact(Enemy& enemy);
};

// Pistol, shotgun and companion bullets: one enemy each, possibly a critical hit.
class RegularBullet : public Bullet {
  public:
    bool critical = false;

    void Spawn(Vec3 position, Quat rotationToTarget, int32_t damageValue, float speedValue,
               float timeALiveValue, bool isCritical);

  protected:
    void Contact(Enemy& enemy) override;
};

// Crossbow and multishot arrows: fly on through up to `pierce` enemies.
class ArrowBullet : public Bullet {
  public:
    int32_t pierce = 1;

    void Spawn(Vec3 position, Quat rotationToTarget, int32_t damageValue, int32_t pierceValue,
               float speedValue, float timeALiveValue);
    void ChangeScale(Vec3 newScale);

  protected:
    void Contact(Enemy& enemy) override;
};

}  // namespace gw
