#include "enemies/EnemyManager.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "enemies/Enemy.h"
#include "enemies/Spawner.h"
#include "platform/physics/Collider.h"

namespace gw {
namespace {

// A battle's registry rarely holds more than the cap plus a flower ring and a ghost group.
constexpr size_t kRegistryReserve = 256;

}  // namespace

void EnemyManager::Init() {
    instance = this;
    onScene.reserve(kRegistryReserve);
    scratch_.reserve(kRegistryReserve);
    GlobalEventManager::OnPlayerDead.Subscribe(*this, [this] { PlayerDead(); });
    GlobalEventManager::OnLevelComplete.Subscribe(*this, [this] { WinLevel(); });
}

void EnemyManager::AddEnemy(Enemy& enemy) {
    const Handle<Enemy> entry(enemy);
    if (std::find(onScene.begin(), onScene.end(), entry) == onScene.end()) {
        onScene.push_back(entry);
    }
}

void EnemyManager::KillEnemy(Enemy& enemy) {
    const Handle<Enemy> entry(enemy);
    auto it = std::find(onScene.begin(), onScene.end(), entry);
    if (it != onScene.end()) {
        onScene.erase(it);
    }
}

void EnemyManager::RespawnEnemy(Transform& enemy) {
    if (Spawner* s = spawner.Get()) {
        s->RespawnEnemy(enemy);
    }
}

Spawner* EnemyManager::GetSpawner() const {
    return spawner.Get();
}

void EnemyManager::OnStart() {
    if (Spawner* s = spawner.Get()) {
        s->Init();
        s->StartSpawn();
    }
}

void EnemyManager::OnStep() {
    // The count is read again before every enemy: an enemy may leave the list during its
    // own step (hidden by its death or its burn), and the one that moves into its place is
    // stepped in the next physics step, never twice in this one.
    for (size_t index = 0; index < onScene.size(); ++index) {
        if (Enemy* enemy = onScene[index].Get()) {
            enemy->UpdateEnemy();
        }
    }
}

void EnemyManager::OnFrame() {
    if (Spawner* s = spawner.Get()) {
        s->PauseSpawn(Count() > maxOnScene);
    }
}

void EnemyManager::PlayerDead() {
    if (Spawner* s = spawner.Get()) {
        s->StopSpawn();
    }
    scratch_.swap(onScene);
    onScene.clear();
    for (const Handle<Enemy>& entry : scratch_) {
        if (Enemy* enemy = entry.Get()) {
            enemy->PlayerDead();
        }
    }
    scratch_.clear();
}

void EnemyManager::WinLevel() {
    if (Spawner* s = spawner.Get()) {
        s->Win();
    }
    scratch_.swap(onScene);
    onScene.clear();
    for (const Handle<Enemy>& entry : scratch_) {
        if (Enemy* enemy = entry.Get()) {
            enemy->gameObject().SetActive(false);
        }
    }
    scratch_.clear();
}

void RespawnTrigger::OnTriggerStay(Collider& other) {
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
        enemy->Respawn();
    }
}

}  // namespace gw
