#pragma once
// Guns turn an order to fire at a point into projectiles from the armory's pool.
//
// Each arm holds its own copy of the selected gun; the companion drone holds a
// LittleBuddyGun. At battle start the arm calls _Reset, which applies the armory's bonuses
// of the selected gun (GlobalVar::armoryGunModif: damage %, interval %, third stat) to the
// copy's template values and clears the upgrade bonuses. During the battle the gun upgrade
// cards set those bonuses through the Increase… operations; each replaces the previous
// bonus of its kind.
//
// Rules of use:
// - A gun takes every projectile from the pool ring: nothing is allocated per shot.
// - Pistol and crossbow projectiles fly level at the muzzle's height whatever the aim
//   point's height; shotgun pellets aim into a disc 6 units ahead of the character.
//
// Usage:
//   gun._Reset();                    // once, right after the arm copied the template
//   if (reloaded) gun.Shot(aimPoint);
//   pistol.IncreaseCrit(2.0f);       // a gun upgrade card

#include <array>
#include <cstdint>
#include <vector>

#include "core/DamageLedger.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class Armory;
class Bullet;

class Gun : public Component {
  public:
    Handle<GameObject> startPosition;  // the muzzle
    int32_t damage = 1;
    float fireRateTime = 1.0f;
    float bulletSpeed = 10.0f;
    float bulletTimeAlive = 1.0f;
    Vec3 bulletPosition{0.0f};
    // The hits of this gun's projectiles count under it (registered by the gun's name).
    DamageSource damageSource = DamageSource::Other;

    // Where the projectiles come from; empty: the player hub's armory. Set for a gun that
    // lives outside a battle's character (tools, benchmarks).
    Handle<Armory> armory;

    virtual void Shot(Vec3 targetPoint) = 0;
    virtual void _Reset() = 0;
    virtual float ReturnFireTime() const = 0;
    // Takes the muzzle position and returns the next projectile of the gun's pool.
    virtual Bullet* CreateBullet();

  protected:
    Armory* SourceArmory() const;
    // Armory bonus `index` of the selected gun; 0 when the armory set fewer.
    static int32_t ArmoryModif(size_t index);
    // The common first two reset steps: damage up by m0 %, interval down by m1 %.
    void ApplyArmoryBase();
    // The level rotation towards `point` from the muzzle.
    Quat LevelAim(Vec3 point) const;
    static void PlayFlash(const Handle<ParticleSystem>& flash);
};

class Pistol : public Gun {
  public:
    Handle<ParticleSystem> muzzleFlash;
    int32_t plusDamage = 0;
    float critMultiplier = 0.0f;  // 0: no critical hits
    float curFireRateTime = 1.0f;
    float critChance = 0.25f;

    void Shot(Vec3 targetPoint) override;
    void _Reset() override;
    float ReturnFireTime() const override { return curFireRateTime; }

    void IncreaseDamage(int32_t value) { plusDamage = value; }
    void IncreaseAttackSpeed(float percentageASPD);
    void IncreaseCrit(float multiplier);
};

// The companion drone's pistol: its own pool, aims in three dimensions, never critical and
// never raised by the armory.
class LittleBuddyGun : public Pistol {
  public:
    void Shot(Vec3 targetPoint) override;
    Bullet* CreateBullet() override;
};

class Shotgun : public Gun {
  public:
    int32_t bulletsPerShot = 6;
    float scatter = 1.5f;  // radius of the pellet disc
    Handle<ParticleSystem> muzzleFlash;
    int32_t plusDamage = 0;
    int32_t extraBullets = 0;
    float curFireRateTime = 1.0f;
    float distanceRandomScatter = 6.0f;  // distance of the disc ahead of the character

    void Shot(Vec3 targetPoint) override;
    void _Reset() override;
    float ReturnFireTime() const override { return curFireRateTime; }

    void IncreaseDamage(int32_t value) { plusDamage = value; }
    void IncreaseAttackSpeed(float percentageASPD);
    void IncreaseBullets(int32_t value) { extraBullets = value; }
};

class Crossbow : public Gun {
  public:
    int32_t pierce = 1;
    int32_t plusDamage = 0;
    int32_t plusPierce = 0;
    int32_t extraArrow = 0;  // 0 to 4
    std::vector<float> twoArrows{-2.5f, 2.5f};
    std::vector<float> threeArrows{-5.0f, 0.0f, 5.0f};
    std::vector<float> fourArrows{-7.5f, -2.5f, 2.5f, 7.5f};
    std::vector<float> fiveArrows{-10.0f, -5.0f, 0.0f, 5.0f, 10.0f};

    void Shot(Vec3 targetPoint) override;
    void _Reset() override;
    // The crossbow has no attack-speed upgrade.
    float ReturnFireTime() const override { return fireRateTime; }

    void IncreaseDamage(int32_t value) { plusDamage = value; }
    void IncreasePierce(int32_t value) { plusPierce = value; }
    void IncreaseArrow(int32_t value) { extraArrow = value; }

  private:
    void SpawnManyArrows(Quat aim, const std::vector<float>& angles, int32_t totalDamage,
                         int32_t totalPierce);
};

}  // namespace gw
