#pragma once
// Sets a battle up. Its object is created first in the battle scene, so its creation runs
// before any other component of the scene starts: it readies the enemy registry, the
// damage numbers and the coin and chest pools, resets the per-battle counters, turns the
// ten talent values bought in the lobby into the ten modifiers, and applies the joystick
// setting. Afterwards it is the battle's access point to those five parts.
//
// Usage:
//   LevelManager::instance->poolMoney->SpawnMoney(position, money, experience);
//   LevelManager::instance->JoystickEnable(false);   // the end panel hides the stick

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class EnemyManager;
class DamageTextSpawner;
class PoolMoney;
class PoolChest;
class Joystick;

class LevelManager : public Component {
  public:
    static inline Handle<LevelManager> instance;

    Handle<EnemyManager> enemyManager;
    Handle<DamageTextSpawner> damageTextSpawner;
    Handle<PoolMoney> poolMoney;
    Handle<PoolChest> poolChest;
    Handle<Joystick> joystick;

    void JoystickEnable(bool value);

    void OnCreate() override;
    void OnStart() override;

  private:
    void Initialization();
    void GlobalVarReset();
    void LoadTalentModifs();
    void LoadSettings();
};

}  // namespace gw
