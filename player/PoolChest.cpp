#include "player/PoolChest.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace gw {

void PoolChest::Init() {
    chests.Clear();
    chests.Reserve(static_cast<size_t>(std::max(count, 0)));
    Runtime& runtime = gameObject().runtime();
    for (int32_t i = 0; i < count; ++i) {
        GameObject& copy = runtime.Instantiate(chestPrefab, &transform());
        Chest* chest = copy.GetComponent<Chest>();
        if (!chest) {
            continue;  // a template without a chest is a content fault, reported by its loader
        }
        chest->Hide();
        chests.PushBack(*chest);
    }
}

void PoolChest::SpawnChest(Vec3 position) {
    if (Chest* chest = chests.TakeFrontToBack()) {
        chest->Spawn(position);
    }
}

void PoolChest::_Reset() {
    for (const Handle<Chest>& chest : chests) {
        if (Chest* c = chest.Get()) {
            c->Hide();
        }
    }
}

}  // namespace gw
