/*
 * Places a coin with its amounts and, on collection, hides it, plays the coin sound and passes
 * both amounts to PlayerData.
 */
#include "player/Money.h"

#include "core/GlobalVar.h"
#include "core/Sounds.h"
#include "platform/runtime/Transform.h"
#include "player/Player.h"
#include "player/PlayerData.h"

namespace gw {

void Money::Spawn(Vec3 position, int32_t moneyValue, int32_t experienceValue) {
    PickUpObject::Spawn();
    const float h = GlobalVar::Random(0.0f, 0.05f);
    transform().SetPosition({position.x, h, position.z});
    const auto turn = static_cast<float>(GlobalVar::Random(0, 360));
    transform().SetRotation(AngleAxis(turn, vec3::up));
    // Both amounts are overwritten on every spawn, since a reused coin still holds those of its
    // previous use.
    money = moneyValue;
    experience = experienceValue;
}

void Money::Collect() {
    Hide();
    Sounds::Play(Sfx::Coin);
    if (Player* player = Player::instance.Get()) {
        if (PlayerData* data = player->GetPlayerData()) {
            data->PickUpMoney(money, experience);
        }
    }
}

}  // namespace gw
