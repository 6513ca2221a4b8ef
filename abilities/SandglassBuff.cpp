#include "abilities/SandglassBuff.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"

namespace gw {

void SandglassBuff::ReadContent(const ContentNode& root) {
    // Below 100: a full reduction would leave every cooldown at the floor.
    ReadTable(root.Object("levels"), "reduceCDPercentage", reduceCDPercentage, 0, 99);
}

void SandglassBuff::LevelUpActivate() {
    ++level;
    GlobalVar::reducesCDModifBuff =
        TalentValue(TalentsEnum::Sandglass) + AtLevel(reduceCDPercentage);
    GlobalEventManager::ReducesCDModifBuff();
}

}  // namespace gw
