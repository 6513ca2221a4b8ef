/*
 * Fills a pool with hidden chests under this object's transform and respawns one per call; when
 * Take yields no chest, the spawn is skipped.
 */
#include "player/PoolChest.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace gw {

void PoolChest::Init() {
    chests.Fill(gameObject().runtime(), chestPrefab, count, &transform(),
                [](Chest& chest) { chest.Hide(); });
}

void PoolChest::SpawnChest(Vec3 position) {
    if (Chest* chest = chests.Take()) {
        chest->Spawn(position);
    }
}

void PoolChest::_Reset() {
    chests.ForEach([](Chest& chest) { chest.Hide(); });
}

}  // namespace gw
