/*
 * Turns the armor card's level into one global modifier, the talent's value plus the table entry
 * for the level.
 */
#include "abilities/ArmorBuff.h"

#include "core/GlobalVar.h"

namespace gw {

void ArmorBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "recievedDamageModificator", recievedDamageModificator, 0,
              100);
}

void ArmorBuff::LevelUpActivate() {
    // Raised first so AtLevel reads the new level's entry; the sum is assigned, so levels replace
    // each other instead of adding up.
    ++level;
    GlobalVar::armorModifBuff =
        static_cast<float>(TalentValue(TalentsEnum::Armor) + AtLevel(recievedDamageModificator));
}

}  // namespace gw
