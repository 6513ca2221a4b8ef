#pragma once
// The battle's registry of live enemies. It steps every registered enemy once per physics
// step, pauses the spawner in every frame that begins with more than 60 registered, starts
// the spawner at the battle's start, freezes everything when the character dies and hides
// everything when the level is complete.
//
// Usage:
//   EnemyManager::instance->AddEnemy(enemy);   // the spawner, right after enemy.Init
//   EnemyManager::instance->KillEnemy(enemy);  // the enemy, when hidden or destroyed

#include <cstdint>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Transform.h"

namespace gw {

class Enemy;
class Spawner;

class EnemyManager : public Component {
  public:
    static inline Handle<EnemyManager> instance;

    Handle<Spawner> spawner;
    std::vector<Handle<Enemy>> onScene;  // in order of registration
    static constexpr int32_t kMaxOnScene = 60;
    int32_t maxOnScene = kMaxOnScene;

    // Called once by the battle set-up, before anything spawns.
    void Init();
    // Appends the enemy unless it is already registered (a re-used one taken over alive).
    void AddEnemy(Enemy& enemy);
    // Removes its first entry; an enemy that is not registered is ignored.
    void KillEnemy(Enemy& enemy);
    void RespawnEnemy(Transform& enemy);
    Spawner* GetSpawner() const;
    int32_t Count() const { return static_cast<int32_t>(onScene.size()); }

    void OnStart() override;
    void OnStep() override;
    void OnFrame() override;

  private:
    void PlayerDead();
    void WinLevel();

    std::vector<Handle<Enemy>> scratch_;  // the list being emptied by an end reaction
};

// A trigger volume that puts back the enemies that stay inside it: a regular mob or boss
// goes to a spawn point, a ghost, flower or dragon is hidden.
class RespawnTrigger : public Component {
  public:
    void OnTriggerStay(Collider& other) override;
};

}  // namespace gw
