/*
 * Passes the new level's health value to the player's data at each upgrade.
 */
#include "abilities/HPBuff.h"

#include "player/Player.h"
#include "player/PlayerData.h"

namespace gw {

void HPBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "maxHealth", maxHealth, 0, 100);
}

void HPBuff::LevelUpActivate() {
    ++level;
    // Without a player or its data the level still rises, but no health is given.
    if (const Player* player = Player::instance.Get()) {
        if (PlayerData* data = player->GetPlayerData()) {
            data->TakeHPBuff(AtLevel(maxHealth));
        }
    }
}

}  // namespace gw
