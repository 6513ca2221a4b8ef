/*
 * Passes the new level's percentage to each pistol in the arms; the content limit of 99 keeps a
 * cut from taking the whole base interval.
 */
#include "abilities/PistolASPDBuff.h"

#include "abilities/ArmGuns.h"

namespace gw {

void PistolASPDBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "percentageASPD", percentageASPD, 0, 99);
}

void PistolASPDBuff::LevelUpActivate() {
    ++level;
    ForEachArmGun<Pistol>([this](Pistol& pistol) {
        pistol.IncreaseAttackSpeed(static_cast<float>(AtLevel(percentageASPD)));
    });
}

const std::string& PistolASPDBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
