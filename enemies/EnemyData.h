#pragma once
// One level's enemies as data: the regular mob kinds in the order in which they take over
// (one every 30 seconds of level time), the bosses with their times, and the times of the
// ghost groups and flower rings. Times are seconds of level time, ascending.
//
// Each row may name a pool of its kind, made up front (rows of one kind share it): the
// spawner then hands out an idle member instead of copying the template, so a battle
// makes no enemy after its set-up. A row without a pool copies its template per spawn.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/Template.h"
#include "platform/runtime/TemplatePool.h"

namespace gw {

class Enemy;
using EnemyPool = TemplatePool<Enemy>;

struct RegularMobData {
    RegularMobData(Template prefabValue = {}, int32_t typeSpawnValue = 0,
                   std::shared_ptr<EnemyPool> poolValue = nullptr)
        : prefab(std::move(prefabValue)), typeSpawn(typeSpawnValue), pool(std::move(poolValue)) {}

    Template prefab;  // carries an Enemy
    // 0 or less: the spawn points are used in turn; above 0: a random point each time.
    int32_t typeSpawn = 0;
    std::shared_ptr<EnemyPool> pool;  // null: a copy of `prefab` per spawn
};

struct BossData {
    BossData(Template prefabValue = {}, float spawnTimeValue = 0.0f,
             std::shared_ptr<EnemyPool> poolValue = nullptr)
        : prefab(std::move(prefabValue)), spawnTime(spawnTimeValue), pool(std::move(poolValue)) {}

    Template prefab;  // carries an EnemyBoss
    float spawnTime = 0.0f;
    std::shared_ptr<EnemyPool> pool;  // null: a copy of `prefab` per spawn
};

struct EnemyData {
    std::vector<RegularMobData> regular;
    std::vector<BossData> bosses;  // its length is the number of bosses to kill to win
    std::vector<float> ghostsTime;
    std::vector<float> flowersTime;
};

}  // namespace gw
