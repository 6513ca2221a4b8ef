#include "abilities/RecoveryBuff.h"

#include <charconv>

#include "core/GlobalEventManager.h"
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

std::string RecoveryBuff::GetDescription() {
    // Before the first card the content's period, then the effective one; one decimal,
    // '.' whatever the locale.
    const float seconds = level == 0 ? cooldown : curCooldown;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 1);
    return FillValue(DescriptionFor(level),
                     std::string_view(text, static_cast<size_t>(end.ptr - text)));
}

}  // namespace gw
