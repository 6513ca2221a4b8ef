#pragma once
// The character's numbers for one battle: health and its maximum, a shield that soaks
// hits first, the experience towards the next level and the death flag. Every change goes
// through here; each one is pushed to the HUD bars, and the death, level-ups, hits and
// money credits raise the game events.
//
// Level L to L + 1 needs 100 × L experience; surplus carries over. The level itself is
// GlobalVar::playerLevel.
//
// Usage (through Player::instance->GetPlayerData()):
//   data->TakeDamage(30);           // an enemy's strike
//   data->PickUpMoney(5, 25);       // a coin
//   bool full; data->Shield(5, full);

#include <cstdint>

#include "core/MathAction.h"
#include "enemies/FlashEffect.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "world/HealthBar.h"
#include "world/LevelBar.h"

namespace gw {

class LevelChest;  // the chest screen, on the battle HUD

class PlayerData : public Component {
  public:
    Handle<HealthBar> healthBar;
    Handle<LevelBar> levelBar;
    Handle<FlashEffect> flashEffect;
    Handle<LevelChest> levelChest;
    Handle<ParticleSystem> recoveryParticle;
    bool isDead = false;
    int32_t baseHealth = 0;
    int32_t health = 0;
    int32_t maxHealth = 0;
    int32_t shield = 0;
    int32_t maxShield = 0;
    int32_t experience = 0;
    int32_t needExpToLvlUp = 100;
    int32_t extraExpToNextLvlUp = 100;

    // Health set-up at the start of a battle; shield and experience stay as made.
    void _Reset();
    // Credits money (gold modifier), then experience (experience modifier), levelling up.
    void PickUpMoney(int32_t money, int32_t exp);
    // The experience of one level, before the modifier (the debug key).
    void CheatLevelUp();
    void PickUpChest();
    // A hit: armour first, then the shield, the rest on health.
    void TakeDamage(int32_t damage);
    // Max health = base × (1 + percentageHp); heals by the growth.
    void TakeHPBuff(int32_t percentageHp);
    void TakeMoneyBuff(int32_t money);
    void TakeTalentRecoveryBuff(int32_t recoveryHp);
    // Heals maxHealth × (percentageRecovery − 1), cut to a whole number.
    void TakeRecoveryBuff(float percentageRecovery);
    void TakeShieldBuff(int32_t value);
    // Adds to the shield; isFull only when the sum went past the maximum.
    void Shield(int32_t value, bool& isFull);

  private:
    void LevelUp();
    void Health(int32_t value, MathAction mathAction);
    void MinusHealth(int32_t value);
    void PlusHealth(int32_t value);
    void PlusMoney(int32_t money);
    void UpdateHealthBar();
    void Heal(int32_t value);
};

}  // namespace gw
