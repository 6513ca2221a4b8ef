#include "abilities/PistolASPDBuff.h"

#include "player/Player.h"
#include "weapons/Gun.h"

namespace gw {

void PistolASPDBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "percentageASPD", percentageASPD, 0, 99);
}

void PistolASPDBuff::LevelUpActivate() {
    ++level;
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    for (Gun* gun : player->GetGuns()) {
        if (auto* pistol = dynamic_cast<Pistol*>(gun)) {
            pistol->IncreaseAttackSpeed(static_cast<float>(AtLevel(percentageASPD)));
        }
    }
}

std::string PistolASPDBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
