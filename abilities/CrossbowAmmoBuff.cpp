/*
 * Passes the arrow bonus of the level just reached to every crossbow the arms hold; the level is
 * raised first so the new row applies.
 */
#include "abilities/CrossbowAmmoBuff.h"

#include "abilities/ArmGuns.h"

namespace gw {

void CrossbowAmmoBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "ammo", ammo, 0, 4);
}

void CrossbowAmmoBuff::LevelUpActivate() {
    ++level;
    ForEachArmGun<Crossbow>([this](Crossbow& crossbow) { crossbow.IncreaseArrow(AtLevel(ammo)); });
}

const std::string& CrossbowAmmoBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
