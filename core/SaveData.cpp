/*
 * Validates and repairs a save record against level limits that the caller passes in; one
 * process-wide set of limits is kept here for callers to fetch or replace. SaveDataProblem changes
 * nothing and describes the first broken rule, while RepairSaveData corrects the record in place
 * and lists what it changed. Both settle the list sizes before they index into the lists, so the
 * order of their steps matters.
 */
#include "core/SaveData.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace gw {
namespace {

std::string Range(int32_t min, int32_t max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

// Ends in "expected " for the caller to complete: money at -5 reads "field 'money' is -5, expected
// a whole number from 0 to 2147483647".
std::string Is(const std::string& field, int64_t value) {
    return "field '" + field + "' is " + std::to_string(value) + ", expected ";
}

std::string At(const char* name, size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// The top of talent i, or no top while the tables are not known.
int32_t TopTalent(const SaveLimits& limits, size_t i) {
    return i < limits.topTalentLevel.size() ? limits.topTalentLevel[i] : INT32_MAX;
}

int32_t TopGun(const SaveLimits& limits) {
    // A ceiling of 0 or less counts as not known, which leaves gun levels without an upper bound.
    return limits.topGunLevel > 0 ? limits.topGunLevel : INT32_MAX;
}

SaveLimits& CurrentLimits() {
    // Built on first call, so it is ready even when other static initialisation asks for it.
    static SaveLimits limits;
    return limits;
}

}  // namespace

const SaveLimits& SaveLimits::Current() {
    return CurrentLimits();
}

void SaveLimits::Set(SaveLimits limits) {
    // Assigns into the same object, so a reference obtained earlier from Current sees the new
    // limits.
    CurrentLimits() = std::move(limits);
}

// Returns an empty string when every check passes. Later checks rely on earlier ones: the index
// range of selectedGun and the size of gunLevel must hold before the selected gun's level is read.
std::string SaveDataProblem(const SaveData& d, const SaveLimits& limits) {
    constexpr int32_t kMax = INT32_MAX;
    if (d.money < 0) {
        return Is("money", d.money) + Range(0, kMax);
    }
    if (d.talentMoneySpent < 0) {
        return Is("talentMoneySpent", d.talentMoneySpent) + Range(0, kMax);
    }
    if (d.selectedGun < 0 || d.selectedGun >= SaveData::kGunCount) {
        return Is("selectedGun", d.selectedGun) + Range(0, SaveData::kGunCount - 1);
    }
    if (d.talentLevel.size() != SaveData::kTalentCount) {
        return "field 'talentLevel' has " + std::to_string(d.talentLevel.size()) +
               " entries, expected " + std::to_string(SaveData::kTalentCount);
    }
    for (size_t i = 0; i < d.talentLevel.size(); ++i) {
        const int32_t top = TopTalent(limits, i);
        if (d.talentLevel[i] < 0 || d.talentLevel[i] > top) {
            return Is(At("talentLevel", i), d.talentLevel[i]) + Range(0, top) +
                   " (the talent's top level)";
        }
    }
    if (d.gunLevel.size() != SaveData::kGunCount) {
        return "field 'gunLevel' has " + std::to_string(d.gunLevel.size()) + " entries, expected " +
               std::to_string(SaveData::kGunCount);
    }
    for (size_t i = 0; i < d.gunLevel.size(); ++i) {
        if (d.gunLevel[i] < SaveData::kLockedGunLevel || d.gunLevel[i] > TopGun(limits)) {
            return Is(At("gunLevel", i), d.gunLevel[i]) +
                   Range(SaveData::kLockedGunLevel, TopGun(limits)) +
                   " (1 locked, up to the armory's ceiling)";
        }
    }
    // The loop above accepts a locked level for any gun, so the first gun needs this stricter
    // test.
    if (d.gunLevel[0] < SaveData::kUnlockedGunLevel) {
        return Is("gunLevel[0]", d.gunLevel[0]) + std::to_string(SaveData::kUnlockedGunLevel) +
               " or more: the pistol is never locked";
    }
    const auto selected = static_cast<size_t>(d.selectedGun);
    if (d.gunLevel[selected] < SaveData::kUnlockedGunLevel) {
        return Is("selectedGun", d.selectedGun) + "an unlocked gun, but gunLevel[" +
               std::to_string(selected) + "] is " + std::to_string(d.gunLevel[selected]) +
               " (locked)";
    }
    return {};
}

// Runs in a fixed order: list sizes, then number ranges, then the pistol, then the selection. An
// empty result means the record was left as it was.
std::vector<std::string> RepairSaveData(SaveData& data, const SaveLimits& limits) {
    std::vector<std::string> changes;
    const SaveData defaults;
    auto fit = [&](std::vector<int32_t>& values, const std::vector<int32_t>& full,
                   const char* name) {
        if (values.size() == full.size()) {
            return;
        }
        // Taken before the list changes, because the message and the branch below both need the
        // old size.
        const bool shorter = values.size() < full.size();
        changes.push_back(std::string(name) + " had " + std::to_string(values.size()) +
                          " entries, " + (shorter ? "padded to " : "cut to ") +
                          std::to_string(full.size()) + (shorter ? " with default levels" : ""));
        if (shorter) {
            // Keeps the saved entries and copies only the missing tail. With two saved levels
            // against three defaults, the third default is appended and the first two stay.
            values.insert(values.end(), full.begin() + static_cast<std::ptrdiff_t>(values.size()),
                          full.end());
        } else {
            values.resize(full.size());
        }
    };
    fit(data.talentLevel, defaults.talentLevel, "talentLevel");
    fit(data.gunLevel, defaults.gunLevel, "gunLevel");

    auto clamp = [&](int32_t& value, int32_t min, int32_t max, const std::string& name) {
        // std::clamp needs min to be no greater than max, so the limits passed in must respect
        // that.
        const int32_t fixed = std::clamp(value, min, max);
        if (fixed != value) {
            changes.push_back(name + " was " + std::to_string(value) + ", expected " +
                              std::to_string(min) + ".." + std::to_string(max) + "; set to " +
                              std::to_string(fixed));
            value = fixed;
        }
    };
    clamp(data.money, 0, INT32_MAX, "money");
    clamp(data.talentMoneySpent, 0, INT32_MAX, "talentMoneySpent");
    for (size_t i = 0; i < data.talentLevel.size(); ++i) {
        clamp(data.talentLevel[i], 0, TopTalent(limits, i), At("talentLevel", i));
    }
    for (size_t i = 0; i < data.gunLevel.size(); ++i) {
        clamp(data.gunLevel[i], SaveData::kLockedGunLevel, TopGun(limits), At("gunLevel", i));
    }
    // Must come before the selection check, which falls back to gun 0 and so needs that gun to be
    // unlocked already.
    if (data.gunLevel[0] < SaveData::kUnlockedGunLevel) {
        changes.push_back("the pistol was locked (gunLevel[0] " + std::to_string(data.gunLevel[0]) +
                          "); it is unlocked");
        data.gunLevel[0] = SaveData::kUnlockedGunLevel;
    }
    // The range test comes first because the next branch uses selectedGun as an index. A value of
    // 5 is reset here; a value of 2 with gunLevel[2] at 1 is in range but locked, and is reset by
    // the second branch.
    if (data.selectedGun < 0 || data.selectedGun >= SaveData::kGunCount) {
        changes.push_back("selectedGun was " + std::to_string(data.selectedGun) +
                          ", expected 0..2; the pistol (0) is selected");
        data.selectedGun = 0;
    } else if (data.gunLevel[static_cast<size_t>(data.selectedGun)] < SaveData::kUnlockedGunLevel) {
        changes.push_back("selectedGun " + std::to_string(data.selectedGun) +
                          " is locked; the pistol (0) is selected");
        data.selectedGun = 0;
    }
    return changes;
}

}  // namespace gw
