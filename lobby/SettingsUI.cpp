#include "lobby/SettingsUI.h"

#include "core/GameSettings.h"
#include "platform/ui/Toggle.h"

namespace gw {

void SettingsUI::LoadData() {
    toggleJoystickFollower = GameSettings::GetData(SettingsData::Joystickfollower, 1);
    if (Toggle* toggle = canFollowPointer.Get()) {
        toggle->SetIsOnWithoutNotify(toggleJoystickFollower);
    }
    toggleSound = GameSettings::SoundOn();
    toggleMusic = GameSettings::MusicOn();
    if (Toggle* toggle = sound.Get()) {
        toggle->SetIsOnWithoutNotify(toggleSound);
    }
    if (Toggle* toggle = music.Get()) {
        toggle->SetIsOnWithoutNotify(toggleMusic);
    }
}

void SettingsUI::OnClickCanFollowPointer() {
    toggleJoystickFollower = !toggleJoystickFollower;
    if (Toggle* toggle = canFollowPointer.Get()) {
        toggle->SetIsOnWithoutNotify(toggleJoystickFollower);
    }
    GameSettings::SaveData(SettingsData::Joystickfollower, toggleJoystickFollower);
}

void SettingsUI::OnClickSound() {
    toggleSound = !toggleSound;
    if (Toggle* toggle = sound.Get()) {
        toggle->SetIsOnWithoutNotify(toggleSound);
    }
    GameSettings::SetSound(toggleSound);
}

void SettingsUI::OnClickMusic() {
    toggleMusic = !toggleMusic;
    if (Toggle* toggle = music.Get()) {
        toggle->SetIsOnWithoutNotify(toggleMusic);
    }
    GameSettings::SetMusic(toggleMusic);
}

}  // namespace gw
