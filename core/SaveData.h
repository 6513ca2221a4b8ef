#pragma once
// The record of all progress that outlives a battle: the bank, the talent purchases and the
// armory. One copy lives in GameManager; the save file is a copy of it.
//
// What the game accepts in a record is written down once, here: SaveDataProblem() names
// the first value outside it, and RepairSaveData() brings any decoded record inside it.
// The game repairs what it loads with the same function the save tool shows with, so
// whatever `gunwake save show` prints can be written back by `gunwake save write`.

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

struct SaveData {
    // A gun's stored level runs from 1 (locked) through 2 (bought) to the armory's ceiling.
    static constexpr int32_t kLockedGunLevel = 1;
    static constexpr int32_t kUnlockedGunLevel = 2;
    static constexpr int32_t kTopGunLevel = 51;
    // The most levels any talent has: its card's stars and its table of values and prices
    // never hold more. The talent tables in content are checked against this number.
    static constexpr int32_t kTopTalentLevel = 5;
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

// The first value the game would not accept, as "field 'gunLevel[0]' is 1, expected ...";
// empty when the record is sound. The rules: money and talentMoneySpent not negative;
// selectedGun a Weapon; talentLevel of 10 entries from 0 to kTopTalentLevel; gunLevel of
// 3 entries from 1 to kTopGunLevel; the pistol never locked; the selected gun unlocked.
std::string SaveDataProblem(const SaveData& data);

// Brings a decoded record inside the rules above: arrays cut or padded (with default
// levels) to full length, negative sums to 0, levels clamped into range, the pistol
// unlocked, a locked or unknown selected gun replaced by the pistol. Returns one line per
// change made, empty when none was needed.
std::vector<std::string> RepairSaveData(SaveData& data);

}  // namespace gw
