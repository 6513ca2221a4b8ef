#pragma once
// What a UI component implements to take presses (buttons, toggles, the on-screen
// joystick). The pointer dispatcher gives a press to the nearest handler at or above the
// topmost raycast target under the finger; that handler then gets the drags and the
// release of that finger, wherever it goes.

#include "platform/math/Vector.h"
#include "platform/ui/RectTransform.h"

namespace gw {

class Canvas;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
    float scaleFactor = 1.0f;  // screen pixels per canvas unit of the canvas pressed
    Rect hitRect;              // screen rectangle of the element that took the press
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    // `releasedOver`: the finger left the screen over this same handler (a click).
    virtual void OnPointerUp(const PointerEvent& /*event*/, bool /*releasedOver*/) {}
    // The press was taken away (the object went inactive, all pointers were reset).
    virtual void OnPointerCancel() {}
};

}  // namespace gw
