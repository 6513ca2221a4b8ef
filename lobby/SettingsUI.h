#pragma once
// The settings panel's options: whether the battle's joystick follows the finger, and
// whether the game plays its sound (effects and vibration) and its music. Each value lives
// in the preference store under its own key ("Joystickfollower", "Sound", "Music", on
// unless switched off) and is written the moment its toggle changes; the battle reads the
// joystick's at its set-up, the sound follows its two at once.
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
    Handle<Toggle> sound;
    Handle<Toggle> music;
    bool toggleSound = true;
    bool toggleMusic = true;

    // Reads the stored value and shows it without notifying the toggle's listeners.
    void LoadData();
    // Flips the value, shows it and stores it at once.
    void OnClickCanFollowPointer();
    void OnClickSound();
    void OnClickMusic();
};

}  // namespace gw
