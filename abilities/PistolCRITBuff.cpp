/*
 * Raises the level before handing its multiplier to each pistol in the arms; the content minimum
 * of 1 rules out one that weakens shots.
 */
#include "abilities/PistolCRITBuff.h"

#include "abilities/ArmGuns.h"

namespace gw {

void PistolCRITBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "critMultiplier", critMultiplier, 1.0f, 100.0f);
}

void PistolCRITBuff::LevelUpActivate() {
    ++level;
    ForEachArmGun<Pistol>([this](Pistol& pistol) { pistol.IncreaseCrit(AtLevel(critMultiplier)); });
}

const std::string& PistolCRITBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
