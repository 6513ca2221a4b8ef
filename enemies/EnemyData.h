#pragma once
// One level's enemies as data: the regular mob kinds in the order in which they take over
// (one every 30 seconds of level time), the bosses with their times, and the times of the
// ghost groups and flower rings. Times are seconds of level time, ascending.

#include <cstdint>
#include <vector>

#include "platform/runtime/Template.h"

namespace gw {

struct RegularMobData {
    Template prefab;  // carries an Enemy
    // 0 or less: the spawn points are used in turn; above 0: a random point each time.
    int32_t typeSpawn = 0;
};

struct BossData {
    Template prefab;  // carries an EnemyBoss
    float spawnTime = 0.0f;
};

struct EnemyData {
    std::vector<RegularMobData> regular;
    std::vector<BossData> bosses;  // its length is the number of bosses to kill to win
    std::vector<float> ghostsTime;
    std::vector<float> flowersTime;
};

}  // namespace gw
