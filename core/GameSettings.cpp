/*
 * Maps each setting to a text key in the preference store and reads any positive integer as on.
 * The sound and music setters store first and then raise the event, so a listener that reads the
 * setting back gets the new value.
 */
#include "core/GameSettings.h"

#include "platform/storage/Preferences.h"

namespace gw {

std::string SettingsKey(SettingsData data) {
    switch (data) {
        case SettingsData::Joystickfollower:
            return "Joystickfollower";
        case SettingsData::Sound:
            return "Sound";
        case SettingsData::Music:
            return "Music";
    }
    // A value outside the enumerators still gets a key of its own: 7 gives "SettingsData7".
    return "SettingsData" + std::to_string(static_cast<int>(data));
}

bool GameSettings::GetData(SettingsData data, int defaultValue) {
    return Preferences::GetInt(SettingsKey(data), defaultValue) > 0;
}

void GameSettings::SaveData(SettingsData data, bool boolValue) {
    // The conditional yields an int, which selects the integer overload instead of calling this
    // one again.
    SaveData(data, boolValue ? 1 : 0);
}

void GameSettings::SaveData(SettingsData data, int value) {
    Preferences::SetInt(SettingsKey(data), value);
    Preferences::Flush();  // a failure is logged by the store
}

bool GameSettings::SoundOn() {
    return GetData(SettingsData::Sound, 1);
}

bool GameSettings::MusicOn() {
    return GetData(SettingsData::Music, 1);
}

void GameSettings::SetSound(bool on) {
    SaveData(SettingsData::Sound, on);
    OnAudioChanged.Invoke();
}

void GameSettings::SetMusic(bool on) {
    SaveData(SettingsData::Music, on);
    OnAudioChanged.Invoke();
}

}  // namespace gw
