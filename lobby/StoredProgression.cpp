/*
 * Rebuilds the battle's talent and gun bonuses from the save record, overwriting what the globals
 * held. Each part sizes its list from the content tables, fills it with zeros and then writes the
 * values the stored levels earn.
 */
#include "lobby/StoredProgression.h"

#include <algorithm>

#include "core/GlobalVar.h"

namespace gw {

void LoadStoredProgression(const SaveData& record, const ArmoryContent& armory,
                           const TalentsContent& talents) {
    GlobalVar::talentMoneySpent = record.talentMoneySpent;
    GlobalVar::talentModifs.assign(talents.cards.size(), 0);
    // Stops at the shorter list, so a talent missing from the record keeps 0.
    for (size_t i = 0; i < talents.cards.size() && i < record.talentLevel.size(); ++i) {
        const std::vector<int32_t>& values = talents.cards[i].values;
        const int32_t level =
            std::clamp(record.talentLevel[i], 0, static_cast<int32_t>(values.size()));
        if (level > 0) {
            GlobalVar::talentModifs[i] = values[static_cast<size_t>(level - 1)];
        }
    }

    // A gun the record does not list counts as locked.
    const auto levelOf = [&](size_t gun) {
        const int32_t stored =
            gun < record.gunLevel.size() ? record.gunLevel[gun] : SaveData::kLockedGunLevel;
        return std::clamp(stored, SaveData::kLockedGunLevel, armory.maxLevel);
    };
    // The gun the battle carries; a locked one (a tool's --gun) has no bonus.
    size_t chosen = 0;
    if (record.selectedGun >= 0 && static_cast<size_t>(record.selectedGun) < armory.cards.size()) {
        chosen = static_cast<size_t>(record.selectedGun);
    }
    const std::vector<int32_t>& baseBuff = armory.cards[chosen].baseBuff;
    // Level 1 is the gun's plain state: at level 3 a base buff of 5 gives 5 * 2 = 10.
    const int32_t steps = levelOf(chosen) - 1;
    GlobalVar::armoryGunModif.assign(baseBuff.size(), 0);
    for (size_t b = 0; b < baseBuff.size(); ++b) {
        GlobalVar::armoryGunModif[b] = baseBuff[b] * steps;
    }
}

}  // namespace gw
