/*
 * Every change of the value goes through SetIsOnWithoutNotify, so the checkmark is already updated
 * when onValueChanged listeners run.
 */
#include "platform/ui/Toggle.h"

namespace gw {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::Click() {
    if (interactable && IsActiveAndEnabled()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnPointerUp(const PointerEvent& /*event*/, bool releasedOver) {
    if (releasedOver) {
        Click();
    }
}

void Toggle::ShowCheckmark() {
    if (GameObject* mark = checkmark.Get()) {
        // Setting a value that is already shown leaves the mark's active state untouched.
        if (mark->ActiveSelf() != isOn_) {
            mark->SetActive(isOn_);
        }
    }
}

}  // namespace gw
