#pragma once
// The gun upgrade cards change every gun of their kind that the character's arms hold:
// both arms carry the selected gun, and one card upgrades both.
//
// Usage (a card's LevelUpActivate):
//   ForEachArmGun<Pistol>([this](Pistol& pistol) { pistol.IncreaseDamage(AtLevel(plusDamage)); });

#include "player/Player.h"
#include "weapons/Gun.h"

namespace gw {

template <class GunKind, class Apply>
void ForEachArmGun(Apply&& apply) {
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    for (Gun* gun : player->GetGuns()) {
        if (auto* kind = dynamic_cast<GunKind*>(gun)) {
            apply(*kind);
        }
    }
}

}  // namespace gw
