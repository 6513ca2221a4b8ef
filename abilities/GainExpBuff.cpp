/*
 * Publishes the current level's experience bonus as one global percentage.
 */
#include "abilities/GainExpBuff.h"

#include "core/GlobalVar.h"

namespace gw {

void GainExpBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "expModificator", expModificator, 0, 1000);
}

void GainExpBuff::LevelUpActivate() {
    ++level;
    // With a talent worth 5, level 1 stores 13 and level 2 stores 21, not 29.
    GlobalVar::expGainModifBuff =
        static_cast<float>(TalentValue(TalentsEnum::Monocle) + AtLevel(expModificator));
}

const std::string& GainExpBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
