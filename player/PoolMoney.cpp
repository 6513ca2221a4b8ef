#include "player/PoolMoney.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace gw {

void PoolMoney::Init() {
    moneys.Clear();
    moneys.Reserve(static_cast<size_t>(std::max(count, 0)));
    Runtime& runtime = gameObject().runtime();
    for (int32_t i = 0; i < count; ++i) {
        GameObject& copy = runtime.Instantiate(moneyPrefab, &transform());
        Money* coin = copy.GetComponent<Money>();
        if (!coin) {
            continue;  // a template without a coin is a content fault, reported by its loader
        }
        coin->Hide();
        moneys.PushBack(*coin);
    }
}

void PoolMoney::SpawnMoney(Vec3 position, int32_t money, int32_t experience) {
    if (Money* coin = moneys.TakeFrontToBack()) {
        coin->Spawn(position, money, experience);
    }
}

void PoolMoney::_Reset() {
    for (const Handle<Money>& coin : moneys) {
        if (Money* m = coin.Get()) {
            m->Hide();
        }
    }
}

}  // namespace gw
