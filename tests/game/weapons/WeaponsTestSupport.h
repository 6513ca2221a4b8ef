#pragma once
// A small battle for the weapon tests: a runtime with a physics world, a player hub with
// the armory and its pool, and enemies as standing capsules on the enemy layer. The guns,
// projectiles and models are the game's own (scenes/GunModels).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "enemies/Enemy.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"
#include "scenes/GunModels.h"
#include "weapons/Armory.h"
#include "weapons/Gun.h"
#include "weapons/PoolBullets.h"

namespace gw::test {

inline constexpr int kEnemyLayer = 8;
inline constexpr int kProjectileLayer = 9;

// Records every hit an enemy takes, in order, across all enemies of a test.
struct HitLog {
    struct Hit {
        const Enemy* enemy;
        int32_t damage;
        TypeDamage type;
        DamageSource source = DamageSource::Other;
    };
    std::vector<Hit> hits;
    int CountOn(const Enemy& enemy) const;
};

class LoggedEnemy : public Enemy {
  public:
    HitLog* log = nullptr;
    void TakeDamage(int32_t damage, TypeDamage typeDamage,
                    DamageSource source = DamageSource::Other) override;
};

class WeaponsWorld {
  public:
    // One physics step per frame unless `frameRate` says otherwise.
    explicit WeaponsWorld(Weapon selected = Weapon::Pistols, int frameRate = 50);
    ~WeaponsWorld();

    Runtime runtime;
    PhysicsWorld world;
    WeaponsContent content;
    GameObject* character = nullptr;
    Player* player = nullptr;
    Armory* armory = nullptr;
    PoolBullets* pool = nullptr;
    HitLog log;

    // A standing enemy (capsule radius 0.35, 1.8 high) with plenty of health.
    LoggedEnemy& AddEnemy(Vec3 position, int32_t health = 100000);
    // A gun copy of `weapon` held at `position`, reset as an arm would; its projectiles come
    // from this world's armory.
    Gun& AddGun(Weapon weapon, Vec3 position, Vec3 facing = {1.0f, 0.0f, 0.0f});
    // The same from stats of the test's own.
    Gun& AddGun(const GunStats& stats, Vec3 position, Vec3 facing = {1.0f, 0.0f, 0.0f});
    // Readies the gun pool of the armory's weapon if nothing did, and runs frames until it
    // is full (the refill makes one per frame).
    void FillPool();
    void Frames(int count) { runtime.RunFrames(count); }
    // Active projectiles of the gun pool.
    std::vector<Bullet*> Flying() const;
    // The last `count` projectiles handed out by the gun pool, oldest first.
    std::vector<Bullet*> LastSpawned(size_t count) const;
};

// The shared state the guns read, as a new process finds it.
void ResetWeaponStatics();

}  // namespace gw::test
