#pragma once
// The record of all progress that outlives a battle: the bank, the talent purchases and the
// armory. One copy lives in GameManager; the save file is a copy of it.
//
// What the game accepts in a record is written down once, here: SaveDataProblem() names
// the first value outside it, and RepairSaveData() brings any decoded record inside it.
// The game repairs what it loads with the same function the save tool shows with, so
// whatever `gunwake save show` prints can be written back by `gunwake save write`.
//
// The top levels are not the record's to decide: the armory's table and the talent cards
// own them (content/lobby/), and the game hands them over once the content is read
// (SaveLimits::Set). Until then only the record's shape and the bottom levels are checked.

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

struct SaveData {
    // A gun's stored level runs from 1 (locked) through 2 (bought) to the armory's ceiling.
    static constexpr int32_t kLockedGunLevel = 1;
    static constexpr int32_t kUnlockedGunLevel = 2;
    static constexpr int kTalentCount = 10;  // one level per TalentsEnum value
    static constexpr int kGunCount = 3;      // one level per Weapon value

    int32_t money = 0;
    int32_t talentMoneySpent = 0;
    int32_t selectedGun = 0;
    std::vector<int32_t> talentLevel = std::vector<int32_t>(kTalentCount, 0);
    // A new player owns the pistol; the shotgun and the crossbow are locked.
    std::vector<int32_t> gunLevel = {2, 1, 1};

    bool operator==(const SaveData&) const = default;
};

// The highest levels a record may hold, from the lobby's tables.
struct SaveLimits {
    int32_t topGunLevel = 0;              // the armory's top stored level; 0: not known
    std::vector<int32_t> topTalentLevel;  // per talent, its number of levels; empty: not known

    bool operator==(const SaveLimits&) const = default;
    // The limits every check uses unless given others.
    static const SaveLimits& Current();
    static void Set(SaveLimits limits);
};

// The first value the game would not accept, as "field 'gunLevel[0]' is 1, expected ...";
// empty when the record is sound. The rules: money and talentMoneySpent not negative;
// selectedGun a Weapon; talentLevel of 10 entries from 0 to the talent's top level; gunLevel
// of 3 entries from 1 to the armory's top level; the pistol never locked; the selected gun
// unlocked.
std::string SaveDataProblem(const SaveData& data, const SaveLimits& limits = SaveLimits::Current());

// Brings a decoded record inside the rules above: arrays cut or padded (with default
// levels) to full length, negative sums to 0, levels clamped into range, the pistol
// unlocked, a locked or unknown selected gun replaced by the pistol. Returns one line per
// change made, empty when none was needed.
std::vector<std::string> RepairSaveData(SaveData& data,
                                        const SaveLimits& limits = SaveLimits::Current());

}  // namespace gw
