#include "abilities/PistolATKBuff.h"

#include "player/Player.h"
#include "weapons/Gun.h"

namespace gw {

void PistolATKBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "plusDamage", plusDamage, 0, 100000);
}

void PistolATKBuff::LevelUpActivate() {
    ++level;
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    for (Gun* gun : player->GetGuns()) {
        if (auto* pistol = dynamic_cast<Pistol*>(gun)) {
            pistol->IncreaseDamage(AtLevel(plusDamage));
        }
    }
}

std::string PistolATKBuff::GetDescription() {
    // The bonus of the level the card gives (the table at index level).
    const size_t next = static_cast<size_t>(level < 3 ? (level < 0 ? 0 : level) : 3);
    return FillValue(DescriptionFor(level), std::to_string(plusDamage[next]));
}

}  // namespace gw
