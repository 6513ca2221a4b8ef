#include "core/GameSettings.h"

#include "platform/storage/Preferences.h"

namespace gw {

std::string SettingsKey(SettingsData data) {
    switch (data) {
        case SettingsData::Joystickfollower:
            return "Joystickfollower";
    }
    return "SettingsData" + std::to_string(static_cast<int>(data));
}

bool GameSettings::GetData(SettingsData data, int defaultValue) {
    return Preferences::GetInt(SettingsKey(data), defaultValue) > 0;
}

void GameSettings::SaveData(SettingsData data, bool boolValue) {
    SaveData(data, boolValue ? 1 : 0);
}

void GameSettings::SaveData(SettingsData data, int value) {
    Preferences::SetInt(SettingsKey(data), value);
    Preferences::Flush();  // a failure is logged by the store
}

}  // namespace gw
