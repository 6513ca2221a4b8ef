#pragma once
// An on/off switch. A click flips it and notifies `onValueChanged`; SetIsOnWithoutNotify
// shows a value without notifying (loading a stored setting). The optional `checkmark`
// object is shown while on.
//
// Usage:
//   toggle.onValueChanged.Subscribe(settings, [&settings](bool) {
//   settings.OnClickCanFollowPointer(); }); toggle.SetIsOnWithoutNotify(stored);

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/PointerHandler.h"

namespace gw {

class Toggle : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Handle<GameObject> checkmark;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Notifies only when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // A press and release over the toggle (the bot and tests).
    void Click();

    void OnCreate() override { ShowCheckmark(); }
    void OnPointerUp(const PointerEvent& event, bool releasedOver) override;

  private:
    void ShowCheckmark();
    bool isOn_ = false;
};

}  // namespace gw
