#include "abilities/PistolATKBuff.h"

#include "abilities/ArmGuns.h"

namespace gw {

void PistolATKBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "plusDamage", plusDamage, 0, 100000);
}

void PistolATKBuff::LevelUpActivate() {
    ++level;
    ForEachArmGun<Pistol>([this](Pistol& pistol) { pistol.IncreaseDamage(AtLevel(plusDamage)); });
}

const std::string& PistolATKBuff::GetDescription() {
    // The bonus of the level the card gives (the table at index level).
    const size_t next = static_cast<size_t>(level < 3 ? (level < 0 ? 0 : level) : 3);
    return FillValue(DescriptionFor(level), std::to_string(plusDamage[next]));
}

}  // namespace gw
