/*
 * Raises the level, then hands that level's radius to the player's pick-up collector; without a
 * player or collector the level still rises.
 */
#include "abilities/MagneticBuff.h"

#include "player/PickUpCollector.h"
#include "player/Player.h"

namespace gw {

void MagneticBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "magneticRadius", magneticRadius, 0.1f, 100.0f);
}

void MagneticBuff::LevelUpActivate() {
    ++level;
    if (const Player* player = Player::instance.Get()) {
        if (PickUpCollector* magnet = player->GetPickUpCollector()) {
            magnet->MagneticRadius(AtLevel(magneticRadius));
        }
    }
}

}  // namespace gw
