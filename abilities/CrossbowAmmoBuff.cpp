#include "abilities/CrossbowAmmoBuff.h"

#include "player/Player.h"
#include "weapons/Gun.h"

namespace gw {

void CrossbowAmmoBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "ammo", ammo, 0, 4);
}

void CrossbowAmmoBuff::LevelUpActivate() {
    ++level;
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    for (Gun* gun : player->GetGuns()) {
        if (auto* crossbow = dynamic_cast<Crossbow*>(gun)) {
            crossbow->IncreaseArrow(AtLevel(ammo));
        }
    }
}

std::string CrossbowAmmoBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
