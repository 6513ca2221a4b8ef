#pragma once
// The on-screen joystick: a UI element on a screen canvas whose rectangle is the touch
// zone (for example the lower part of the screen; give it an Image with raycastTarget and
// a clear colour). A finger that goes down in the zone, and not on a button drawn above
// it, places the base under the finger; dragging moves the handle, and the axes are the
// handle's offset / radius, clamped to the unit disc. With `followFinger` the base is
// dragged along when the finger passes the rim, so turning back responds at once.
// Releasing returns the axes to 0 and the base to its resting place. An inactive joystick
// is hidden (not laid out) and reads 0.
//
// Set-up: `baseRect` is a direct child of the joystick, `handleRect` a child of the base;
// the joystick positions both by their anchored positions. Place the joystick early in
// the canvas (drawn first) so buttons drawn after it take presses over it.
//
// Usage:
//   auto& stick = zone.AddComponent<Joystick>();
//   stick.baseRect = base.GetComponent<RectTransform>();
//   stick.handleRect = handle.GetComponent<RectTransform>();
//   stick.radius = 120;               // canvas units
//   stick.followFinger = true;
//   float h = Input::GetAxis("Horizontal");

#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace gw {

class Joystick : public Component, public PointerHandler {
  public:
    float radius = 120.0f;  // canvas units
    float deadZone = 0.0f;  // fraction of the radius that reads 0
    bool followFinger = true;
    bool hideBaseWhenReleased = false;
    Handle<RectTransform> baseRect;
    Handle<RectTransform> handleRect;

    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    // "Horizontal" or "Vertical"; 0 for any other name.
    float GetAxis(std::string_view name) const;
    bool IsHeld() const { return pointerId_ >= 0; }

    void SetFollowFinger(bool follow) { followFinger = follow; }

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool releasedOver) override;
    void OnPointerCancel() override { Release(); }

    // Every active joystick (the input facade reads their axes). `out` is reused.
    static void ActiveJoysticks(std::vector<Joystick*>& out);

  private:
    void Release();
    void Place();
    void ShowBase(bool shown);

    int pointerId_ = -1;
    float scale_ = 1.0f;       // pixels per canvas unit of the press
    Vec2 zoneOrigin_{0.0f};    // bottom-left of the zone at the press, pixels
    Vec2 zoneSize_{0.0f};      // the zone in canvas units
    Vec2 center_{0.0f};        // base centre, pixels
    Vec2 input_{0.0f};         // handle offset / radius, in the unit disc
    Vec2 restPosition_{0.0f};  // base anchored position when released
    bool restCaptured_ = false;
    bool registered_ = false;
};

}  // namespace gw
