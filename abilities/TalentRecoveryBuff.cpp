/*
 * Heals on each cooldown tick by the talent value GlobalVar holds at that moment.
 */
#include "abilities/TalentRecoveryBuff.h"

#include "core/GlobalVar.h"
#include "player/Player.h"
#include "player/PlayerData.h"

namespace gw {

void TalentRecoveryBuff::Activate() {
    // Without a player or its data the tick passes with no effect.
    if (const Player* player = Player::instance.Get()) {
        if (PlayerData* data = player->GetPlayerData()) {
            data->TakeTalentRecoveryBuff(GlobalVar::talentRecoveryBuff);
        }
    }
}

void TalentRecoveryBuff::CalculateCooldown() {
    ReduceCooldown(0, false);
    SetTimer(curCooldown);
}

}  // namespace gw
