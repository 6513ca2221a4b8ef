#pragma once
// The battle's coins, made once at the battle set-up and used as a ring: each drop takes
// the coin used longest ago, wherever it is, and spawns it again in place.
//
// Usage:
//   pool.count = 50; pool.moneyPrefab = coinTemplate; pool.Init();
//   pool.SpawnMoney(enemyPosition, 5, 25);

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Template.h"
#include "platform/runtime/TemplatePool.h"
#include "player/Money.h"

namespace gw {

class PoolMoney : public Component {
  public:
    int32_t count = 50;
    Template moneyPrefab;
    TemplatePool<Money> moneys;  // the front is the one used longest ago

    void Init();
    void SpawnMoney(Vec3 position, int32_t money, int32_t experience);
    // Hides every coin.
    void _Reset();
};

}  // namespace gw
