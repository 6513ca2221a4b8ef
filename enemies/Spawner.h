#pragma once
// The level clock and the source of every enemy. Two seconds after the start it runs once
// a frame: it advances the clock and shows it as mm:ss, releases a regular mob every half
// second, moves on to the next mob kind every 30 seconds, and releases ghost groups, flower
// rings and bosses at the data's times. After the last boss is out only dragons come, one
// every half second, until the win. It stands still while the registry holds more than 60
// enemies.
//
// A regular mob or boss row with a pool (EnemyData) is served from it: the idle member used
// longest ago is placed at the spawn point, unturned, and initialised; a member still in
// play is never taken over. A row without a pool gets a fresh copy of its template.

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/EnemyData.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Sequence.h"

namespace gw {

class Enemy;
class Label;

class Spawner : public Component {
  public:
    // A ghost group is scattered this far around its start point; the level's layout keeps
    // its start points at least this far inside the respawn volumes.
    static constexpr float kGhostScatter = 2.5f;

    EnemyData enemyData;
    std::vector<Handle<Enemy>> ghosts;   // re-used by every ghost group
    std::vector<Handle<Enemy>> flowers;  // re-used by every flower ring
    std::vector<Handle<Enemy>> dragons;  // re-used in turn during the end wave
    std::vector<Handle<GameObject>> spawnPoints;
    std::vector<Handle<GameObject>> spawnPointsGhostsStart;
    std::vector<Handle<GameObject>> spawnPointsGhostsEnd;  // as long as the start points
    Handle<GameObject> enemyParent;
    Handle<GameObject> flowerTargetPoint;
    Handle<Label> timerTMP;

    std::string timerTxtBuilder;
    SequenceHandle timerCoroutine;
    int32_t currentEnemy = 0;
    int32_t currentBoss = 0;
    int32_t currentGhosts = 0;
    int32_t currentFlowers = 0;
    int32_t poolDragonNumber = 0;
    float timer = 0.0f;  // level time: no start delay, no paused frames
    float hideFlowersTimer = 0.0f;
    float spawnerTimer = 0.0f;
    float delaySpawner = 0.5f;
    float nextEnemyTimer = 0.0f;
    float enemyChangeTimer = 30.0f;
    float flowerTimeALive = 10.0f;
    int32_t currentSpawner = 0;
    int32_t totalSpawnPoints = 0;
    bool pause = false;
    bool endWave = false;
    float startDelayTime = 2.0f;

    Spawner();

    void Init();
    void StartSpawn();
    void PauseSpawn(bool value) { pause = value; }
    void StopSpawn();
    void Win();
    void RespawnEnemy(Transform& enemy);
    bool IsLastBoss(int32_t count) const;

    // The clock text for `seconds` of level time, for example 75.9 -> "01:15".
    static void ConvertTime(float seconds, std::string& out);

  private:
    bool poolDryReported_ = false;

    Sequence TimerRoutine();
    void Tick(float deltaTime);
    void ShowTime();
    void SpawnTimer(float deltaTime);
    void GhostsTimer();
    void BossTimer();
    void FlowersTimer(float deltaTime);
    void EndWaveTimer(float deltaTime);
    void SpawnEnemy(const Template& prefab, EnemyPool* pool);
    int32_t NextSpawnNumberPosition();
    void SpawnGhosts();
    void SpawnFlowers();
    void HideFlowers();
    void SpawnDragon();
    Transform* PlayerTransform() const;
};

}  // namespace gw
