#pragma once
// Typed user settings in the platform's preference store. A setting is stored under its
// enumerator's name as an integer, 1 for on and 0 for off, and flushed to disk at once.
//
// Usage:
//   bool follow = GameSettings::GetData(SettingsData::Joystickfollower, 1);
//   GameSettings::SaveData(SettingsData::Joystickfollower, false);
//   if (GameSettings::SoundOn()) { ... }
//   GameSettings::SetMusic(false);              // heard at once: OnAudioChanged is raised

#include <string>

#include "platform/runtime/Event.h"

namespace gw {

// Sound covers the effects and the vibration; Music the background track. Both are on
// for a fresh install.
enum class SettingsData { Joystickfollower = 0, Sound = 1, Music = 2 };

// The preference key of a setting: its enumerator's name.
std::string SettingsKey(SettingsData data);

class GameSettings {
  public:
    GameSettings() = delete;

    // Whether the stored integer (defaultValue when absent) is above 0.
    static bool GetData(SettingsData data, int defaultValue);
    static void SaveData(SettingsData data, bool boolValue);
    static void SaveData(SettingsData data, int value);

    static bool SoundOn();
    static bool MusicOn();
    static void SetSound(bool on);
    static void SetMusic(bool on);
    // Raised after a sound or music setting changed, so what plays follows at once.
    static inline Event<> OnAudioChanged;
};

}  // namespace gw
