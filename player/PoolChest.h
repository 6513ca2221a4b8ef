#pragma once
// The battle's chests, made once at the battle set-up and used as a ring like the coins.
//
// Usage:
//   pool.count = 8; pool.chestPrefab = chestTemplate; pool.Init();
//   pool.SpawnChest(bossPosition);

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Template.h"
#include "platform/runtime/TemplatePool.h"
#include "player/Chest.h"

namespace gw {

class PoolChest : public Component {
  public:
    int32_t count = 8;
    Template chestPrefab;
    TemplatePool<Chest> chests;  // the front is the one used longest ago

    void Init();
    void SpawnChest(Vec3 position);
    // Hides every chest.
    void _Reset();
};

}  // namespace gw
