/*
 * Keeps the toggle, the shown value and the stored preference equal.
 */
#include "lobby/SettingsUI.h"

#include "core/GameSettings.h"
#include "platform/ui/Toggle.h"

namespace gw {

void SettingsUI::LoadData() {
    toggleJoystickFollower = GameSettings::GetData(SettingsData::Joystickfollower, 1);
    if (Toggle* toggle = canFollowPointer.Get()) {
        toggle->SetIsOnWithoutNotify(toggleJoystickFollower);
    }
}

void SettingsUI::OnClickCanFollowPointer() {
    toggleJoystickFollower = !toggleJoystickFollower;
    if (Toggle* toggle = canFollowPointer.Get()) {
        // Set silently, because the toggle's change listener calls this method and a notification
        // would flip the value again.
        toggle->SetIsOnWithoutNotify(toggleJoystickFollower);
    }
    GameSettings::SaveData(SettingsData::Joystickfollower, toggleJoystickFollower);
}

}  // namespace gw
