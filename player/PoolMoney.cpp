/*
 * Fills a pool with hidden coins and respawns one per drop with that drop's money and experience;
 * when Take yields no coin, the drop is skipped.
 */
#include "player/PoolMoney.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace gw {

void PoolMoney::Init() {
    moneys.Fill(gameObject().runtime(), moneyPrefab, count, &transform(),
                [](Money& coin) { coin.Hide(); });
}

void PoolMoney::SpawnMoney(Vec3 position, int32_t money, int32_t experience) {
    if (Money* coin = moneys.Take()) {
        coin->Spawn(position, money, experience);
    }
}

void PoolMoney::_Reset() {
    moneys.ForEach([](Money& coin) { coin.Hide(); });
}

}  // namespace gw
