#pragma once
// The record of all progress that outlives a battle: the bank, the talent purchases and the
// armory. One copy lives in GameManager; the save file is a copy of it.

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

struct SaveData {
    // A gun's stored level runs from 1 (locked) to the armory's top level.
    static constexpr int32_t kLockedGunLevel = 1;
    static constexpr int32_t kTopGunLevel = 51;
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

// Brings a decoded record to what the rest of the game indexes without checks: both arrays
// at full length (missing entries take their defaults), a selected gun that exists and gun
// levels inside 1..kTopGunLevel. Returns one line per change made, empty when none was needed.
std::vector<std::string> RepairSaveData(SaveData& data);

}  // namespace gw
