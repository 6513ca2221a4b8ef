/*
 * Hits, heals, pickups and buffs change the battle's numbers here and then push them to the bars.
 * Damage passes armour and shield before MinusHealth, which alone reports the death; gains go
 * through PlusHealth, which caps at maxHealth. Money and the player level are kept in GlobalVar,
 * so they are shared beyond this component. _Reset has to come before the first hit, as health and
 * maxHealth start at zero.
 */
#include "player/PlayerData.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "world/LevelChest.h"

namespace gw {

void PlayerData::_Reset() {
    isDead = false;
    baseHealth = 250 + GlobalVar::baseHPBuff;
    maxHealth = baseHealth;
    // Filling from zero through Health also refreshes the bar; maxHealth must already be set,
    // because PlusHealth caps at it.
    health = 0;
    Health(baseHealth, MathAction::Plus);
    if (LevelBar* bar = levelBar.Get()) {
        bar->_Reset();
    }
    if (FlashEffect* flash = flashEffect.Get()) {
        flash->Init();
    }
}

void PlayerData::PickUpMoney(int32_t money, int32_t exp) {
    PlusMoney(money);
    if (exp <= 0) {
        return;
    }
    int32_t e = exp;
    GlobalVar::CheckModificator(e, GlobalVar::expGainModifBuff, MathAction::Plus);
    experience += e;
    bool levelled = false;
    // Each pass pays for one level and raises the next price, by 100 by default. 350 experience at
    // a price of 100 leaves 250 at 200, then 50 at 300: two levels gained, 50 carried over.
    while (experience >= needExpToLvlUp) {
        experience -= needExpToLvlUp;
        needExpToLvlUp += extraExpToNextLvlUp;
        GlobalVar::playerLevel += 1;
        levelled = true;
    }
    // One event however many levels were gained: the card menu counts the levels itself.
    // It runs (and pauses the battle) before the bar below is updated.
    if (levelled) {
        LevelUp();
    }
    if (LevelBar* bar = levelBar.Get()) {
        bar->UpdateBar(experience, needExpToLvlUp);
    }
}

void PlayerData::CheatLevelUp() {
    PickUpMoney(0, needExpToLvlUp);
}

void PlayerData::PickUpChest() {
    if (LevelChest* chest = levelChest.Get()) {
        chest->Show();
    }
}

void PlayerData::TakeDamage(int32_t damage) {
    int32_t d = damage;
    GlobalVar::CheckModificator(d, GlobalVar::armorModifBuff, MathAction::Minus);
    // A shield below zero is the part it could not absorb: shield 20 against 30 gives -10, so
    // health loses 10 and the shield returns to 0.
    shield -= d;
    if (shield < 0) {
        Health(-shield, MathAction::Minus);
        shield = 0;
    }
    // Shown for every hit, also one the shield swallowed and one after the death.
    UpdateHealthBar();
    if (HealthBar* bar = healthBar.Get()) {
        bar->ShowDamage(d);
    }
    if (FlashEffect* flash = flashEffect.Get()) {
        flash->Flash();
    }
    GlobalEventManager::PlayerTakeDamage();
}

void PlayerData::TakeHPBuff(int32_t percentageHp) {
    const int32_t old = maxHealth;
    // The factor is a whole number, so 1 turns a base of 250 into 500. It works from baseHealth,
    // so calls replace each other instead of stacking, and health is raised by the difference to
    // the old maximum.
    maxHealth = baseHealth + percentageHp * baseHealth;
    Health(maxHealth - old, MathAction::Plus);
}

void PlayerData::TakeMoneyBuff(int32_t money) {
    PlusMoney(money);
}

void PlayerData::TakeTalentRecoveryBuff(int32_t recoveryHp) {
    if (health >= maxHealth) {
        return;
    }
    if (HealthBar* bar = healthBar.Get()) {
        // Shows the full amount even when the cap lets less through: 20 on 245 of 250 shows 20 and
        // adds 5.
        bar->ShowHeal(recoveryHp);
    }
    Heal(recoveryHp);
}

void PlayerData::TakeRecoveryBuff(float percentageRecovery) {
    if (health >= maxHealth) {
        return;
    }
    // 250 × 1.01 is 252.5 and heals 2: the product is cut, not rounded.
    const auto grown = static_cast<int32_t>(static_cast<float>(maxHealth) * percentageRecovery);
    const int32_t heal = grown - maxHealth;
    if (HealthBar* bar = healthBar.Get()) {
        bar->ShowHeal(heal);
    }
    Heal(heal);
}

void PlayerData::TakeShieldBuff(int32_t value) {
    shield = value;
    maxShield = value;
    UpdateHealthBar();
}

void PlayerData::Shield(int32_t value, bool& isFull) {
    shield += value;
    // Reaching the maximum exactly is not yet full: the regeneration ticks once more.
    if (shield > maxShield) {
        shield = maxShield;
        isFull = true;
    } else {
        isFull = false;
    }
    UpdateHealthBar();
}

void PlayerData::LevelUp() {
    GlobalEventManager::PlayerLevelUp();
}

void PlayerData::Health(int32_t value, MathAction mathAction) {
    if (mathAction == MathAction::Minus) {
        MinusHealth(value);
    } else {
        PlusHealth(value);
    }
    UpdateHealthBar();
}

void PlayerData::MinusHealth(int32_t value) {
    health -= value;
    if (health > 0) {
        return;
    }
    health = 0;
    // The death is reported once per battle, however many hits follow.
    if (!isDead) {
        // Stays set until _Reset, and is set before the event so handlers already see the player
        // as dead.
        isDead = true;
        GlobalEventManager::PlayerDead();
    }
}

void PlayerData::PlusHealth(int32_t value) {
    health = std::min(maxHealth, health + value);
}

void PlayerData::PlusMoney(int32_t money) {
    int32_t m = money;
    GlobalVar::CheckModificator(m, GlobalVar::goldGainModifBuff, MathAction::Plus);
    GlobalVar::levelRewardedMoney += m;
    GlobalEventManager::LevelUIUpdate();
}

void PlayerData::UpdateHealthBar() {
    if (HealthBar* bar = healthBar.Get()) {
        bar->UpdateBar(health, maxHealth, shield, maxShield);
    }
}

void PlayerData::Heal(int32_t value) {
    Health(value, MathAction::Plus);
    if (ParticleSystem* particles = recoveryParticle.Get()) {
        particles->Play();
    }
}

}  // namespace gw
