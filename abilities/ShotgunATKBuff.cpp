#include "abilities/ShotgunATKBuff.h"

#include "abilities/ArmGuns.h"

namespace gw {

void ShotgunATKBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "plusDamage", plusDamage, 0, 100000);
}

void ShotgunATKBuff::LevelUpActivate() {
    ++level;
    ForEachArmGun<Shotgun>(
        [this](Shotgun& shotgun) { shotgun.IncreaseDamage(AtLevel(plusDamage)); });
}

const std::string& ShotgunATKBuff::GetDescription() {
    // The bonus of the level the card gives (the table at index level).
    const size_t next = static_cast<size_t>(level < 3 ? (level < 0 ? 0 : level) : 3);
    return FillValue(DescriptionFor(level), std::to_string(plusDamage[next]));
}

}  // namespace gw
