#pragma once
// The body of every enemy: its numbers, its damage intake, its death and drop, and the
// timed effects (debuffs) burning on it. EnemyBoss is the boss variant.
//
// Every damage source hurts an enemy through one of the two TakeDamage forms, which are
// the whole contract: a hit on a dead enemy does nothing; otherwise the damage-up modifier
// raises it, a floating number shows it, the model flashes and health falls; at 0 or below
// the enemy dies once. `source` says who dealt the hit (a gun, an ability, a burn); the
// battle's DamageLedger counts the damage and the kill under it, and a hit that names no
// source counts as Other.
//
// Usage (a bullet's contact, an ability's volume):
//   if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
//       enemy->TakeDamage(damage, TypeDamage::Default, source);               // plain hit
//       enemy->TakeDamage(damage, TypeDamage::Default, 2.0f, 0.25f, source);  // knock-back
//   }
//
// Ghosts, flowers and dragons are re-used: death or Respawn hides them (inactive,
// unregistered) and their next Init brings them back. Regular mobs and bosses
// (AIType::MoveToPlayer) come from the spawner's pools (`pooled`): one second after death
// they are hidden and unregistered, and their next Init brings them back as a fresh copy
// would be. A regular mob or boss copied from its template on its own (not pooled) is
// destroyed one second after death instead.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/DamageLedger.h"
#include "core/GameEnums.h"
#include "enemies/EnemyTypes.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class Debuff;
class EnemyAI;
class FlashEffect;

class Enemy : public Component {
  public:
    // Content values, set on the template or scene object.
    int32_t maxHealth = 10;
    float speed = 2.0f;  // world units per second
    int32_t experience = 10;
    int32_t money = 10;
    int32_t damage = 10;          // of one strike on the character
    float attackDistance = 0.9f;  // world units
    float attackSpeed = 1.0f;     // seconds of cooldown after a strike

    int32_t curHealth = 0;  // may fall below 0 on the killing hit
    bool isDead = false;
    // A member of a spawner's pool, made once at set-up: hidden after death, not destroyed.
    bool pooled = false;

    Handle<EnemyAI> enemyAI;
    Handle<CapsuleCollider> capsuleCollider;
    Handle<FlashEffect> flashEffect;

    std::vector<std::shared_ptr<Debuff>> debuffs;
    std::vector<std::shared_ptr<Debuff>> newDebuffs;
    std::vector<std::shared_ptr<Debuff>> expiredDebuffs;

    Enemy();
    ~Enemy() override;

    // (Re)starts the enemy towards `target`: the character, a ghost end point or the
    // flower target point. The debuff lists are kept.
    virtual void Init(Transform& target, AIType aiType);
    virtual void TakeDamage(int32_t damage, TypeDamage typeDamage,
                            DamageSource source = DamageSource::Other);
    // `repelModif` is the speed factor of the recoil, `repelTime` its length in seconds.
    virtual void TakeDamage(int32_t damage, TypeDamage typeDamage, float repelModif,
                            float repelTime, DamageSource source = DamageSource::Other);

    int32_t DoDamage() const { return damage; }
    // One step: state machine and walk, then the debuffs. The registry calls it once per
    // physics step.
    void UpdateEnemy();
    // A respawn volume or the end of a flower ring: a regular mob or boss is moved to a
    // spawn point, any other enemy is hidden.
    void Respawn();
    void PlayerDead();

    // Only Debuff::Apply and Debuff::Remove call these.
    void ApplyDebuff(std::shared_ptr<Debuff> debuff);
    void RemoveDebuff(Debuff& debuff);

    AIType GetAIType() const;

    void OnFrame() override;
    void OnDestroy() override;

  protected:
    // What a death gives: a kill and a coin (a boss: the boss count and a chest).
    virtual void CheckKill();

  private:
    double hideAt_ = -1.0;  // game time at which a pooled corpse is hidden; -1: none

    void Dying();
    void HideEnemy();
    void HandleDebuffs();
};

// The boss's health bar: a filled image over the boss.
class EnemyBar : public Component {
  public:
    Handle<class Image> frontHPImage;

    void UpdateBar(int32_t health, int32_t maxHealth);
};

// A boss: shows its health bar, never recoils, and its death counts towards the end of
// the level instead of dropping a coin. The last boss's death completes the level.
class EnemyBoss : public Enemy {
  public:
    Handle<EnemyBar> enemyBar;

    void Init(Transform& target, AIType aiType) override;
    void TakeDamage(int32_t damage, TypeDamage typeDamage,
                    DamageSource source = DamageSource::Other) override;
    void TakeDamage(int32_t damage, TypeDamage typeDamage, float repelModif, float repelTime,
                    DamageSource source = DamageSource::Other) override;

  protected:
    void CheckKill() override;
};

}  // namespace gw
