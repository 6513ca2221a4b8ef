#include "enemies/Enemy.h"

#include <algorithm>
#include <utility>

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "core/LevelManager.h"
#include "core/Sounds.h"
#include "enemies/Debuff.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyManager.h"
#include "enemies/FlashEffect.h"
#include "enemies/Spawner.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "player/PoolChest.h"
#include "player/PoolMoney.h"
#include "world/DamageTextSpawner.h"

namespace gw {
namespace {

// Effects rarely pile up beyond a few per enemy, but burn spots laid close together can
// each hand one over in the same step, and the new ones join before the replaced ones
// leave; reserving for that keeps the lists off the heap in a battle.
constexpr size_t kDebuffReserve = 8;

LevelManager* Level() {
    return LevelManager::instance.Get();
}

}  // namespace

Enemy::Enemy() {
    debuffs.reserve(kDebuffReserve);
    newDebuffs.reserve(kDebuffReserve);
    expiredDebuffs.reserve(kDebuffReserve);
}

Enemy::~Enemy() = default;

AIType Enemy::GetAIType() const {
    const EnemyAI* ai = enemyAI.Get();
    return ai ? ai->GetAIType() : AIType::MoveToPlayer;
}

void Enemy::Init(Transform& target, AIType aiType) {
    curHealth = maxHealth;
    if (EnemyAI* ai = enemyAI.Get()) {
        ai->target = &target.gameObject();
        ai->aiType = aiType;
        ai->ResetAI(speed, attackSpeed);
    }
    if (FlashEffect* flash = flashEffect.Get()) {
        flash->Init();
    }
    // A copied mob is always fresh, alive and collidable; a re-used one comes back here.
    hideAt_ = -1.0;
    if (pooled && aiType == AIType::MoveToPlayer) {
        // A pooled mob or boss starts as a fresh copy would: nothing burning on it, the
        // model at rest facing the world's forward, its animator at its first clip.
        debuffs.clear();
        newDebuffs.clear();
        expiredDebuffs.clear();
        if (EnemyAI* ai = enemyAI.Get()) {
            ai->Recycle();
        }
    }
    if (aiType != AIType::MoveToPlayer || pooled) {
        gameObject().SetActive(true);
        isDead = false;
        if (CapsuleCollider* body = capsuleCollider.Get()) {
            body->SetEnabled(true);
        }
    }
}

void Enemy::TakeDamage(int32_t hit, TypeDamage typeDamage, DamageSource source) {
    if (isDead) {
        return;
    }
    GlobalVar::CheckModificator(hit, GlobalVar::damageUpModifBuff, MathAction::Plus);
    if (LevelManager* level = Level()) {
        if (DamageTextSpawner* numbers = level->damageTextSpawner.Get()) {
            numbers->Spawn(transform().Position(), hit, typeDamage);
        }
    }
    if (FlashEffect* flash = flashEffect.Get()) {
        flash->Flash();
    }
    Sounds::Play(HitSound(typeDamage));
    curHealth -= hit;
    const bool killing = curHealth <= 0;
    // Counted before the death, whose events may end the battle and read the ledger.
    DamageLedger::Battle().Record(source, hit, killing);
    if (killing) {
        Dying();
    }
}

void Enemy::TakeDamage(int32_t hit, TypeDamage typeDamage, float repelModif, float repelTime,
                       DamageSource source) {
    TakeDamage(hit, typeDamage, source);  // virtual: a boss's own intake takes it
    if (isDead) {
        return;
    }
    if (GetAIType() != AIType::OnlyForward) {
        if (EnemyAI* ai = enemyAI.Get()) {
            ai->Repel(repelModif, repelTime);
        }
    }
}

void Enemy::Dying() {
    if (isDead) {
        return;
    }
    isDead = true;
    Sounds::Play(Sfx::EnemyDeath);
    if (CapsuleCollider* body = capsuleCollider.Get()) {
        body->SetEnabled(false);
    }
    if (EnemyAI* ai = enemyAI.Get()) {
        ai->Dead();
    }
    if (FlashEffect* flash = flashEffect.Get()) {
        flash->Dead();
    }
    CheckKill();
    if (GetAIType() != AIType::MoveToPlayer) {
        HideEnemy();
    } else if (pooled) {
        // The corpse stays registered (and counts towards the cap) until it is hidden.
        hideAt_ = Time::GameTime() + GlobalVar::EnemyDeadTime;
    } else {
        // The corpse stays registered (and counts towards the cap) until it is destroyed.
        gameObject().runtime().Destroy(gameObject(), GlobalVar::EnemyDeadTime);
    }
}

void Enemy::CheckKill() {
    ++GlobalVar::levelKills;
    GlobalEventManager::LevelUIUpdate();
    if (LevelManager* level = Level()) {
        if (PoolMoney* coins = level->poolMoney.Get()) {
            coins->SpawnMoney(transform().Position(), money, experience);
        }
    }
}

void Enemy::HideEnemy() {
    gameObject().SetActive(false);
    if (EnemyManager* registry = EnemyManager::instance.Get()) {
        registry->KillEnemy(*this);
    }
}

void Enemy::Respawn() {
    if (GetAIType() != AIType::MoveToPlayer) {
        HideEnemy();
        return;
    }
    if (EnemyManager* registry = EnemyManager::instance.Get()) {
        if (Spawner* spawner = registry->GetSpawner()) {
            spawner->RespawnEnemy(transform());
        }
    }
}

void Enemy::PlayerDead() {
    if (EnemyAI* ai = enemyAI.Get()) {
        ai->PlayerDead();
    }
}

void Enemy::UpdateEnemy() {
    if (EnemyAI* ai = enemyAI.Get()) {
        ai->UpdateAI(attackDistance);
    }
    HandleDebuffs();
}

void Enemy::HandleDebuffs() {
    if (isDead) {
        return;  // effects on a dead enemy are frozen
    }
    // Walked by index: an effect that ends or arrives during the walk goes to the other
    // two lists, so this one does not change under the loop.
    for (size_t i = 0; i < debuffs.size(); ++i) {
        debuffs[i]->Update();
    }
    if (!newDebuffs.empty()) {
        debuffs.insert(debuffs.end(), newDebuffs.begin(), newDebuffs.end());
        newDebuffs.clear();
    }
    if (!expiredDebuffs.empty()) {
        for (const std::shared_ptr<Debuff>& gone : expiredDebuffs) {
            auto it = std::find(debuffs.begin(), debuffs.end(), gone);
            if (it != debuffs.end()) {
                debuffs.erase(it);
            }
        }
        expiredDebuffs.clear();
    }
}

void Enemy::ApplyDebuff(std::shared_ptr<Debuff> debuff) {
    for (const std::shared_ptr<Debuff>& active : debuffs) {
        if (active->Name() == debuff->Name()) {
            expiredDebuffs.push_back(active);
            break;
        }
    }
    newDebuffs.push_back(std::move(debuff));
}

void Enemy::RemoveDebuff(Debuff& debuff) {
    expiredDebuffs.push_back(debuff.shared_from_this());
}

void Enemy::OnFrame() {
    // Game time, like a delayed destroy: a paused battle keeps its corpses.
    if (hideAt_ >= 0.0 && Time::GameTime() + 1e-7 >= hideAt_) {
        hideAt_ = -1.0;
        HideEnemy();
    }
}

void Enemy::OnDestroy() {
    if (EnemyManager* registry = EnemyManager::instance.Get()) {
        registry->KillEnemy(*this);
    }
}

// ---- the boss ----

void EnemyBar::UpdateBar(int32_t health, int32_t maxHealthValue) {
    if (Image* image = frontHPImage.Get()) {
        // A killing hit leaves health below 0: the bar shows empty, never a negative fill.
        image->fillAmount =
            Clamp01(static_cast<float>(health) / static_cast<float>(maxHealthValue));
    }
}

void EnemyBoss::Init(Transform& target, AIType aiType) {
    Enemy::Init(target, aiType);
    if (EnemyBar* bar = enemyBar.Get()) {
        bar->UpdateBar(curHealth, maxHealth);
    }
}

void EnemyBoss::TakeDamage(int32_t hit, TypeDamage typeDamage, DamageSource source) {
    Enemy::TakeDamage(hit, typeDamage, source);
    if (EnemyBar* bar = enemyBar.Get()) {
        bar->UpdateBar(curHealth, maxHealth);
    }
}

void EnemyBoss::TakeDamage(int32_t hit, TypeDamage typeDamage, float /*repelModif*/,
                           float /*repelTime*/, DamageSource source) {
    TakeDamage(hit, typeDamage, source);  // a boss never recoils
}

void EnemyBoss::CheckKill() {
    ++GlobalVar::bossesKilled;
    EnemyManager* registry = EnemyManager::instance.Get();
    Spawner* spawner = registry ? registry->GetSpawner() : nullptr;
    if (spawner && spawner->IsLastBoss(GlobalVar::bossesKilled)) {
        GlobalEventManager::LevelComplete();
        return;
    }
    if (LevelManager* level = Level()) {
        if (PoolChest* chests = level->poolChest.Get()) {
            chests->SpawnChest(transform().Position());
        }
    }
}

}  // namespace gw
