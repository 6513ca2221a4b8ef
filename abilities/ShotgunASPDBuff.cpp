/*
 * Passes the new level's attack-speed percentage to each shotgun the arms hold.
 */
#include "abilities/ShotgunASPDBuff.h"

#include "abilities/ArmGuns.h"

namespace gw {

void ShotgunASPDBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "percentageASPD", percentageASPD, 0, 99);
}

void ShotgunASPDBuff::LevelUpActivate() {
    // Raised first, because AtLevel picks the entry for the current level.
    ++level;
    ForEachArmGun<Shotgun>([this](Shotgun& shotgun) {
        shotgun.IncreaseAttackSpeed(static_cast<float>(AtLevel(percentageASPD)));
    });
}

const std::string& ShotgunASPDBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
