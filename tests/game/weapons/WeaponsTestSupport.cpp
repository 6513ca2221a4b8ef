/*
 * Builds the small battle the weapon tests run in, and lets them add enemies and guns, fill the
 * projectile pool and read back what flew or hit. The constructor clears the global state, sets up
 * layers and content, then builds the player and the armory, whose pool the later methods share.
 * Enemies report to one common log.
 */
#include "tests/game/weapons/WeaponsTestSupport.h"

#include <stdexcept>
#include <string>

#include "core/GlobalVar.h"
#include "platform/physics/Collider.h"
#include "weapons/Bullet.h"

namespace gw::test {

int HitLog::CountOn(const Enemy& enemy) const {
    int n = 0;
    for (const Hit& hit : hits) {
        // Enemies are told apart by address, so two with equal stats are still counted separately.
        n += hit.enemy == &enemy ? 1 : 0;
    }
    return n;
}

void LoggedEnemy::TakeDamage(int32_t damage, TypeDamage typeDamage, DamageSource source) {
    // The hit is recorded before the base class handles it, with the damage as passed in. Without
    // a log the damage still applies.
    if (log) {
        log->hits.push_back({this, damage, typeDamage, source});
    }
    Enemy::TakeDamage(damage, typeDamage, source);
}

// These values outlive a single world, so both the constructor and the destructor reset them to
// keep one test from affecting the next.
void ResetWeaponStatics() {
    GlobalVar::armoryGunModif.clear();
    GlobalVar::playerDead = false;
    GlobalVar::damageUpModifBuff = 0.0f;
    GlobalVar::levelKills = 0;
}

WeaponsWorld::WeaponsWorld(Weapon selected, int frameRate) {
    ResetWeaponStatics();
    runtime.clock().targetFrameRate = frameRate;
    runtime.SetPhysics(&world);
    PhysicsLayers& layers = world.Layers();
    layers.SetName(kEnemyLayer, "Enemy");
    layers.SetName(kProjectileLayer, "Projectile");
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // Projectiles collide with layer 8 alone; every other layer, their own layer 9 included,
        // is switched off.
        layers.SetCollides(kProjectileLayer, layer, layer == kEnemyLayer);
    }
    std::string error;
    if (!LoadWeaponsContent(content, error)) {
        throw std::runtime_error(error);
    }
    Runtime::BuildScope scope(runtime);
    character = &runtime.CreateObject("Character");
    player = &character->AddComponent<Player>();
    player->enemyLayerMask = LayerBit(kEnemyLayer);
    armory = &BuildArmory(runtime, content, selected, kProjectileLayer);
    pool = armory->poolBullets.Get();
    player->armory = armory;
}

WeaponsWorld::~WeaponsWorld() {
    ResetWeaponStatics();
}

LoggedEnemy& WeaponsWorld::AddEnemy(Vec3 position, int32_t health) {
    GameObject& object = runtime.CreateObject("Enemy");
    object.SetLayer(kEnemyLayer);
    object.transform().SetPosition(position);
    auto& body = object.AddComponent<CapsuleCollider>(0.35f, 1.8f);
    // Half the 1.8 height, so the capsule's foot rests at the object's position.
    body.SetCenter({0.0f, 0.9f, 0.0f});
    auto& enemy = object.AddComponent<LoggedEnemy>();
    enemy.maxHealth = health;
    enemy.curHealth = health;
    enemy.capsuleCollider = &body;
    enemy.log = &log;
    return enemy;
}

Gun& WeaponsWorld::AddGun(Weapon weapon, Vec3 position, Vec3 facing) {
    return AddGun(content.guns[static_cast<size_t>(weapon)], position, facing);
}

Gun& WeaponsWorld::AddGun(const GunStats& stats, Vec3 position, Vec3 facing) {
    armory->GetNewGun(stats.weapon);  // readies the pool for the gun's projectile
    GameObject& copy = runtime.Instantiate(MakeGunTemplate(stats), position, LookRotation(facing));
    Gun* gun = copy.GetComponent<Gun>();
    gun->_Reset();
    return *gun;
}

void WeaponsWorld::FillPool() {
    // A negative type means no gun has readied the pool yet, so the armory's current gun is asked
    // for first.
    if (pool->curTypeBullet < 0) {
        armory->GetCurrentGunTemplate();
    }
    while (pool->Refilling()) {
        runtime.RunFrames(1);
    }
}

std::vector<Bullet*> WeaponsWorld::Flying() const {
    std::vector<Bullet*> out;
    for (size_t i = 0; i < pool->bullets.Size(); ++i) {
        Bullet* b = pool->bullets.At(i);
        if (b && b->gameObject().ActiveSelf()) {
            out.push_back(b);
        }
    }
    return out;
}

std::vector<Bullet*> WeaponsWorld::LastSpawned(size_t count) const {
    std::vector<Bullet*> out;
    const size_t size = pool->bullets.Size();
    // The newest bullets sit at the end: with 28 in the pool and a count of 3, this reads 25, 26
    // and 27. A count above the size wraps the unsigned start past the end and returns nothing.
    for (size_t i = size - count; i < size; ++i) {
        out.push_back(pool->bullets.At(i));
    }
    return out;
}

}  // namespace gw::test
