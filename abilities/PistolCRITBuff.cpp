#include "abilities/PistolCRITBuff.h"

#include "player/Player.h"
#include "weapons/Gun.h"

namespace gw {

void PistolCRITBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "critMultiplier", critMultiplier, 1.0f, 100.0f);
}

void PistolCRITBuff::LevelUpActivate() {
    ++level;
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    for (Gun* gun : player->GetGuns()) {
        if (auto* pistol = dynamic_cast<Pistol*>(gun)) {
            pistol->IncreaseCrit(AtLevel(critMultiplier));
        }
    }
}

std::string PistolCRITBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
