/*
 * Gives each crossbow in the arms the pierce bonus of the level just reached, raising the level
 * before the table is read for the new value.
 */
#include "abilities/CrossbowPierceBuff.h"

#include "abilities/ArmGuns.h"

namespace gw {

void CrossbowPierceBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "extraPierce", extraPierce, 0, 1000);
}

void CrossbowPierceBuff::LevelUpActivate() {
    ++level;
    ForEachArmGun<Crossbow>(
        [this](Crossbow& crossbow) { crossbow.IncreasePierce(AtLevel(extraPierce)); });
}

const std::string& CrossbowPierceBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
