#include "abilities/CrossbowPierceBuff.h"

#include "player/Player.h"
#include "weapons/Gun.h"

namespace gw {

void CrossbowPierceBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "extraPierce", extraPierce, 0, 1000);
}

void CrossbowPierceBuff::LevelUpActivate() {
    ++level;
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    for (Gun* gun : player->GetGuns()) {
        if (auto* crossbow = dynamic_cast<Crossbow*>(gun)) {
            crossbow->IncreasePierce(AtLevel(extraPierce));
        }
    }
}

std::string CrossbowPierceBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
