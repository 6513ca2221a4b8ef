#pragma once
// The settings panel's one option: whether the battle's joystick follows the finger. The
// value lives in the preference store (key "Joystickfollower", on unless switched off) and
// is written the moment the toggle changes; the battle reads it at its set-up.
//
// Usage (the scene builder):
//   settings.canFollowPointer = toggle;
//   toggle.onValueChanged.Subscribe(settings, [&](bool) { settings.OnClickCanFollowPointer(); });

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class Toggle;

class SettingsUI : public Component {
  public:
    Handle<Toggle> canFollowPointer;
    bool toggleJoystickFollower = true;  // the value shown

    // Reads the stored value and shows it without notifying the toggle's listeners.
    void LoadData();
    // Flips the value, shows it and stores it at once.
    void OnClickCanFollowPointer();
};

}  // namespace gw
