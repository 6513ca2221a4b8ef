/*
 * Turns a press and a release over the button into one click, clearing the pressed state before
 * listeners run and checking interactable both times.
 */
#include "platform/ui/Button.h"

namespace gw {

void Button::Click() {
    if (interactable && IsActiveAndEnabled()) {
        onClick.Invoke(argument);
    }
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
    pressed_ = interactable;
}

void Button::OnPointerUp(const PointerEvent& /*event*/, bool releasedOver) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && releasedOver) {
        Click();
    }
}

}  // namespace gw
