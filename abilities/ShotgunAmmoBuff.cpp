/*
 * Gives the held shotguns their extra pellets; the level rises before the lookup, so the first
 * card yields the first table entry.
 */
#include "abilities/ShotgunAmmoBuff.h"

#include "abilities/ArmGuns.h"

namespace gw {

void ShotgunAmmoBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "ammo", ammo, 0, 100);
}

void ShotgunAmmoBuff::LevelUpActivate() {
    ++level;
    ForEachArmGun<Shotgun>([this](Shotgun& shotgun) { shotgun.IncreaseBullets(AtLevel(ammo)); });
}

const std::string& ShotgunAmmoBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
