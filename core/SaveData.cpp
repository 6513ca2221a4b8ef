#include "core/SaveData.h"

#include <algorithm>

namespace gw {

std::vector<std::string> RepairSaveData(SaveData& data) {
    std::vector<std::string> changes;
    const SaveData defaults;
    auto pad = [&](std::vector<int32_t>& values, const std::vector<int32_t>& full,
                   const char* name) {
        if (values.size() >= full.size()) {
            return;
        }
        changes.push_back(std::string(name) + " had " + std::to_string(values.size()) +
                          " entries, padded to " + std::to_string(full.size()) +
                          " with default levels");
        values.insert(values.end(), full.begin() + static_cast<std::ptrdiff_t>(values.size()),
                      full.end());
    };
    pad(data.talentLevel, defaults.talentLevel, "talentLevel");
    pad(data.gunLevel, defaults.gunLevel, "gunLevel");

    if (data.selectedGun < 0 || data.selectedGun >= SaveData::kGunCount) {
        changes.push_back("selectedGun was " + std::to_string(data.selectedGun) +
                          ", expected 0..2; the pistol (0) is selected");
        data.selectedGun = 0;
    }
    for (size_t i = 0; i < data.gunLevel.size(); ++i) {
        const int32_t level = data.gunLevel[i];
        const int32_t fixed = std::clamp(level, SaveData::kLockedGunLevel, SaveData::kTopGunLevel);
        if (fixed != level) {
            changes.push_back("gunLevel[" + std::to_string(i) + "] was " + std::to_string(level) +
                              ", expected 1..51; set to " + std::to_string(fixed));
            data.gunLevel[i] = fixed;
        }
    }
    return changes;
}

}  // namespace gw
