/*
 * Overwrites the global damage modifier with talent value plus level bonus; the talent is added
 * afresh each time because the old sum is not kept.
 */
#include "abilities/DamageUpBuff.h"

#include "core/GlobalVar.h"

namespace gw {

void DamageUpBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "damageModificator", damageModificator, 0, 1000);
}

void DamageUpBuff::LevelUpActivate() {
    ++level;
    GlobalVar::damageUpModifBuff =
        static_cast<float>(TalentValue(TalentsEnum::DamageUp) + AtLevel(damageModificator));
}

const std::string& DamageUpBuff::GetDescription() {
    return DescriptionFor(level);
}

}  // namespace gw
