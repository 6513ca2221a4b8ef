/*
 * Turns one finger's presses and drags on a zone into two axes. A press stores the pointer, its
 * scale and the zone's rectangle, and later drags are measured in pixels against that snapshot.
 * Place converts the result back to canvas units to move the base and handle. Pointer up, cancel
 * and disable all end in Release, which frees the stick for the next finger.
 */
#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"

namespace gw {

namespace {

// A function-local static is built on first use, so it does not depend on initialisation order
// between source files.
std::vector<Handle<Joystick>>& Registry() {
    static std::vector<Handle<Joystick>> registry;
    return registry;
}

// The reference point a RectTransform's anchoredPosition is measured from, in its
// parent's units from the parent's bottom-left corner.
Vec2 AnchorReference(const RectTransform& rt, Vec2 parentSize) {
    const Vec2 aMin = rt.anchorMin * parentSize;
    const Vec2 aMax = rt.anchorMax * parentSize;
    const Vec3 local = rt.transform().LocalPosition();
    // With a 1000 x 600 parent, anchors (0, 0) to (1, 1) and pivot 0.5, this is (500, 300) plus
    // the local position.
    return aMin + (aMax - aMin) * rt.pivot + Vec2(local.x, local.y);
}

}  // namespace

void Joystick::OnEnable() {
    // The entry stays in the registry through OnDisable, so the flag stops a second enable from
    // listing the joystick twice.
    if (!registered_) {
        registered_ = true;
        Registry().emplace_back(*this);
    }
}

void Joystick::OnStart() {
    if (hideBaseWhenReleased && !IsHeld()) {
        ShowBase(false);
    }
}

void Joystick::OnDisable() {
    Release();
}

void Joystick::ActiveJoysticks(std::vector<Joystick*>& out) {
    out.clear();
    auto& registry = Registry();
    // Dead handles go first, because the loop below dereferences each one that is left.
    std::erase_if(registry, [](const Handle<Joystick>& h) { return !h; });
    for (const Handle<Joystick>& h : registry) {
        if (h->IsActiveAndEnabled()) {
            out.push_back(h.Get());
        }
    }
}

float Joystick::Horizontal() const {
    return IsActiveAndEnabled() ? input_.x : 0.0f;
}
float Joystick::Vertical() const {
    return IsActiveAndEnabled() ? input_.y : 0.0f;
}

float Joystick::GetAxis(std::string_view name) const {
    if (name == "Horizontal") {
        return Horizontal();
    }
    if (name == "Vertical") {
        return Vertical();
    }
    return 0.0f;
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (IsHeld()) {
        return;  // a second finger in the zone does not take the stick over
    }
    pointerId_ = event.pointerId;
    scale_ = event.scaleFactor > 0.0f ? event.scaleFactor : 1.0f;
    zoneOrigin_ = event.hitRect.Min();
    zoneSize_ = event.hitRect.Size() / scale_;
    center_ = event.position;
    input_ = {0.0f, 0.0f};
    // Captured before Place first moves the base, and only once, so a moved base is never taken
    // for the resting place.
    if (RectTransform* base = baseRect.Get(); base && !restCaptured_) {
        restPosition_ = base->anchoredPosition;
        restCaptured_ = true;
    }
    ShowBase(true);
    Place();
}

void Joystick::OnPointerDrag(const PointerEvent& event) {
    if (event.pointerId != pointerId_) {
        return;
    }
    // The lower bound keeps the division below finite when radius is 0.
    const float radiusPx = std::max(radius, 1e-3f) * scale_;
    Vec2 delta = event.position - center_;
    const float length = glm::length(delta);
    // With radius 120 and scale 2 the rim is at 240 px. A drag 300 px to the right is cut to 240,
    // so the x axis reads 1, and following moves the centre by 60 px.
    if (length > radiusPx) {
        delta *= radiusPx / length;  // onto the rim
        if (followFinger) {
            center_ = event.position - delta;  // the base comes along behind the finger
        }
    }
    input_ = delta / radiusPx;
    // The rest of the range is not rescaled: with deadZone 0.2, 0.19 reads 0 and 0.21 stays 0.21.
    if (glm::length(input_) < deadZone) {
        input_ = {0.0f, 0.0f};
    }
    Place();
}

void Joystick::OnPointerUp(const PointerEvent& event, bool /*releasedOver*/) {
    if (event.pointerId == pointerId_) {
        Release();
    }
}

void Joystick::Release() {
    pointerId_ = -1;
    input_ = {0.0f, 0.0f};
    // Without a captured position, a disable before the first press would send the base to (0, 0).
    if (RectTransform* base = baseRect.Get(); base && restCaptured_) {
        base->anchoredPosition = restPosition_;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchoredPosition = {0.0f, 0.0f};
    }
    if (hideBaseWhenReleased && IsActiveAndEnabled()) {
        ShowBase(false);
    }
}

void Joystick::Place() {
    if (RectTransform* base = baseRect.Get()) {
        const Vec2 local = (center_ - zoneOrigin_) / scale_;
        base->anchoredPosition = local - AnchorReference(*base, zoneSize_);
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchoredPosition = input_ * radius;
    }
}

void Joystick::ShowBase(bool shown) {
    if (RectTransform* base = baseRect.Get()) {
        GameObject& go = base->gameObject();
        if (go.ActiveSelf() != shown) {
            go.SetActive(shown);
        }
    }
}

}  // namespace gw
