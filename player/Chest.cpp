/*
 * Places a pickup at the given position and, when it is collected, hides it and shows the
 * LevelChest reached through the player's data.
 */
#include "player/Chest.h"

#include "platform/runtime/Transform.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "world/LevelChest.h"

namespace gw {

void Chest::Spawn(Vec3 position) {
    PickUpObject::Spawn();
    transform().SetPosition(position);
}

void Chest::Collect() {
    // Hiding comes first and does not depend on finding a player.
    Hide();
    if (const Player* player = Player::instance.Get()) {
        if (PlayerData* data = player->GetPlayerData()) {
            if (LevelChest* chest = data->levelChest.Get()) {
                chest->Show();
            }
        }
    }
}

}  // namespace gw
