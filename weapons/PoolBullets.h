#pragma once
// The battle's projectile pools: one for the selected gun, one for the companion drone.
// Both are first-in-first-out rings: a request takes the projectile used longest ago, even
// one still in flight, and the gun re-initialises it in place.
//
// The gun's pool is filled one projectile per frame when the kind of projectile changes,
// so a battle start does not stall on dozens of copies; the first one is made at once.
// Projectiles of an earlier kind stay in the scene, hidden, and are no longer handed out.
//
// Usage:
//   pool.CreateNewBullets(Weapon::Shotguns);   // the armory, at battle start
//   Bullet* next = pool.SpawnBullet();         // a gun, for each projectile

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/GameEnums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/Template.h"
#include "platform/runtime/TemplatePool.h"

namespace gw {

class Bullet;

class PoolBullets : public Component {
  public:
    // Projectile template index and pool size of each Weapon value.
    struct GunPool {
        int32_t templateIndex;
        int32_t count;
    };

    // Index 0: the regular bullet; index 1: the arrow.
    std::vector<Template> bulletsPrefab;
    Template littleBuddyBulletPrefab;  // a RegularBullet
    std::array<GunPool, 3> gunPools{{{0, 28}, {0, 44}, {1, 20}}};

    TemplatePool<Bullet> bullets;
    TemplatePool<Bullet> littleBuddyBullets;
    int32_t curTypeBullet = -1;
    int32_t countBullet = 50;

    void CreateNewBullets(Weapon weapon);
    void CreateLittleBuddyBullets();
    Bullet* SpawnBullet();
    Bullet* SpawnLittleBuddyBullet();

    // Whether the gun's refill is still running (tests, the scene's start).
    bool Refilling() const { return refill_.Running(); }

  private:
    Sequence SpawnInThread();

    SequenceHandle refill_;
};

}  // namespace gw
