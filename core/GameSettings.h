#pragma once
// Typed user settings in the platform's preference store. A setting is stored under its
// enumerator's name as an integer, 1 for on and 0 for off, and flushed to disk at once.
//
// Usage:
//   bool follow = GameSettings::GetData(SettingsData::Joystickfollower, 1);
//   GameSettings::SaveData(SettingsData::Joystickfollower, false);

#include <string>

namespace gw {

enum class SettingsData { Joystickfollower = 0 };

// The preference key of a setting: its enumerator's name.
std::string SettingsKey(SettingsData data);

class GameSettings {
  public:
    GameSettings() = delete;

    // Whether the stored integer (defaultValue when absent) is above 0.
    static bool GetData(SettingsData data, int defaultValue);
    static void SaveData(SettingsData data, bool boolValue);
    static void SaveData(SettingsData data, int value);
};

}  // namespace gw
