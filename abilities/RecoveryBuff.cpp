#include "abilities/RecoveryBuff.h"

#include "core/GlobalEventManager.h"
#include "platform/math/FloatText.h"
#include "player/Player.h"
#include "player/PlayerData.h"

namespace gw {

void RecoveryBuff::ReadContent(const ContentNode& root) {
    // A factor of 1 or less would never heal.
    ReadTable(root.Object("levels"), "restoresHp", restoresHp, 1.001f, 2.0f);
}

void RecoveryBuff::OnStart() {
    GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
}

void RecoveryBuff::Activate() {
    if (const Player* player = Player::instance.Get()) {
        if (PlayerData* data = player->GetPlayerData()) {
            data->TakeRecoveryBuff(AtLevel(restoresHp));
        }
    }
}

void RecoveryBuff::CalculateCooldown() {
    ReduceCooldown(0, true);
    SetTimer(curCooldown);
}

const std::string& RecoveryBuff::GetDescription() {
    // Before the first card the content's period, then the effective one; one decimal,
    // '.' whatever the locale.
    const float seconds = level == 0 ? cooldown : curCooldown;
    return FillValue(DescriptionFor(level), FloatText::Fixed(seconds, 1));
}

}  // namespace gw
