/*
 * Stores talent plus level value, such as 5 + 20 = 25 at level 2, before raising the event, so
 * listeners recompute their sizes from the new sum.
 */
#include "abilities/MagnifierBuff.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"

namespace gw {

void MagnifierBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "areaSize", areaSize, 0, 1000);
}

void MagnifierBuff::LevelUpActivate() {
    ++level;
    GlobalVar::sizeAbilityModifBuff =
        static_cast<float>(TalentValue(TalentsEnum::Magnifier) + AtLevel(areaSize));
    GlobalEventManager::SizeAbilityModifBuff();
}

void MagnifierBuff::Reset() {
    Buff::Reset();
    GlobalVar::sizeAbilityModifBuff = 0.0f;
}

}  // namespace gw
