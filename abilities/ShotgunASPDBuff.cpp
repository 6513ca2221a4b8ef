#include "abilities/ShotgunASPDBuff.h"

#include "player/Player.h"
#include "weapons/Gun.h"

namespace gw {

void ShotgunASPDBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "percentageASPD", percentageASPD, 0, 99);
}

void ShotgunASPDBuff::LevelUpActivate() {
    ++level;
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    for (Gun* gun : player->GetGuns()) {
        if (auto* shotgun = dynamic_cast<Shotgun*>(gun)) {
            shotgun->IncreaseAttackSpeed(static_cast<float>(AtLevel(percentageASPD)));
        }
    }
}

std::string ShotgunASPDBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
