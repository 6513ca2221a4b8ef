#include "abilities/ShotgunAmmoBuff.h"

#include "player/Player.h"
#include "weapons/Gun.h"

namespace gw {

void ShotgunAmmoBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "ammo", ammo, 0, 100);
}

void ShotgunAmmoBuff::LevelUpActivate() {
    ++level;
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    for (Gun* gun : player->GetGuns()) {
        if (auto* shotgun = dynamic_cast<Shotgun*>(gun)) {
            shotgun->IncreaseBullets(AtLevel(ammo));
        }
    }
}

std::string ShotgunAmmoBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
