/*
 * Passes the striking enemy's damage to the character's data; if the enemy or the character is
 * gone, the hit is dropped.
 */
#include "enemies/EnemyAttackEvent.h"

#include "enemies/Enemy.h"
#include "player/Player.h"
#include "player/PlayerData.h"

namespace gw {

void EnemyAttackEvent::Attack() {
    const Enemy* striker = enemy.Get();
    Player* player = Player::instance.Get();
    if (!striker || !player) {
        return;
    }
    if (PlayerData* vitals = player->GetPlayerData()) {
        vitals->TakeDamage(striker->DoDamage());
    }
}

}  // namespace gw
