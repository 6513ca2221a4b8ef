/*
 * Converts between screen pixels and canvas units, derives the safe area and joystick band from
 * one shared set of insets, and keeps the list from which draw order is made. A canvas joins the
 * list at its first enable and stays there when disabled; ActiveCanvases drops entries whose
 * canvas is gone, leaves out inactive ones and sorts the rest. FindJoystickZone walks that result
 * backwards to meet the topmost canvas first.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/math/PortableMath.h"
#include "platform/runtime/Entity.h"

namespace gw {

namespace {

struct Registered {
    Handle<Canvas> canvas;
    long long order;
};

// Every canvas that was ever enabled and still exists; dead entries are pruned on read.
std::vector<Registered>& Registry() {
    static std::vector<Registered> registry;
    return registry;
}

// Starts at 1 because a registration_ of 0 means the canvas was never enabled.
long long g_nextRegistration = 1;
ScreenInsets g_safeInsets;

}  // namespace

float Canvas::ScaleFactor(Vec2 screenSize) const {
    if (IsWorldSpace()) {
        return 1.0f;
    }
    return ScaleFactorFor(referenceResolution, scaleMode, matchWidthOrHeight, screenSize);
}

float Canvas::ScaleFactorFor(Vec2 reference, CanvasScaleMode mode, float matchWeight,
                             Vec2 screenSize) {
    // A zero size would lead to a division by zero or the logarithm of zero below; 1 makes pixels
    // and canvas units equal.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float ratioWidth = screenSize.x / reference.x;
    const float ratioHeight = screenSize.y / reference.y;
    if (mode == CanvasScaleMode::Expand) {
        return std::min(ratioWidth, ratioHeight);
    }
    // Matching in log space keeps portrait and landscape symmetric: half way between a
    // factor 2 and a factor 0.5 is 1, not 1.25.
    const float logWidth = Math::Log2(ratioWidth);
    const float logHeight = Math::Log2(ratioHeight);
    const float match = Clamp01(matchWeight);
    // With a 1080 x 1920 reference on a 2160 x 1920 screen the logs are 1 and 0, so match 0.5
    // gives 2^0.5, about 1.41.
    return Math::Exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::CanvasSize(Vec2 screenSize) const {
    if (IsWorldSpace()) {
        return worldSize;
    }
    return screenSize / ScaleFactor(screenSize);
}

Rect Canvas::SafeRect(Vec2 screenSize) const {
    if (IsWorldSpace()) {
        return {-worldSize.x * 0.5f, -worldSize.y * 0.5f, worldSize.x, worldSize.y};
    }
    // Insets larger than the screen leave an empty rectangle, never a negative one.
    const ScreenInsets& in = g_safeInsets;
    const float left = std::clamp(in.left, 0.0f, screenSize.x);
    const float bottom = std::clamp(in.bottom, 0.0f, screenSize.y);
    // The left inset wins over the right: on a screen 100 wide with left 70 and right 50, the
    // right edge is raised from 50 to 70 and the width is 0.
    const float right = std::clamp(screenSize.x - in.right, left, screenSize.x);
    const float top = std::clamp(screenSize.y - in.top, bottom, screenSize.y);
    return {left, bottom, right - left, top - bottom};
}

Rect Canvas::JoystickZone(Vec2 screenSize) const {
    const Rect safe = SafeRect(screenSize);
    if (IsWorldSpace() || joystickZoneHeight <= 0.0f) {
        return {safe.x, safe.y, 0.0f, 0.0f};
    }
    // Canvas units become pixels before the comparison: 300 units at scale 0.5 take 150 pixels, or
    // the safe height if that is less.
    const float height = std::min(joystickZoneHeight * ScaleFactor(screenSize), safe.height);
    return {safe.x, safe.y, safe.width, height};
}

void Canvas::SetSafeAreaInsets(const ScreenInsets& insets) {
    g_safeInsets = insets;
}

const ScreenInsets& Canvas::SafeAreaInsets() {
    return g_safeInsets;
}

bool Canvas::FindJoystickZone(Vec2 screenSize, Rect* out) {
    static std::vector<Canvas*> canvases;  // reused, so a warm call allocates nothing
    ActiveCanvases(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* c = *it;
        if (!c->IsWorldSpace() && c->joystickZoneHeight > 0.0f) {
            *out = c->JoystickZone(screenSize);
            return true;
        }
    }
    return false;
}

void Canvas::OnEnable() {
    if (registration_ != 0) {
        return;  // still listed from an earlier enable; keeps its place among equals
    }
    registration_ = g_nextRegistration++;
    Registry().push_back({Handle<Canvas>(*this), registration_});
}

void Canvas::OnDisable() {}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    auto& registry = Registry();
    // Must come before the loop, which uses the result of Get() without a check.
    std::erase_if(registry, [](const Registered& r) { return !r.canvas; });
    for (const Registered& r : registry) {
        Canvas* c = r.canvas.Get();
        if (c->IsActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        // std::sort is not stable, so canvases with equal sortingOrder need this unique number to
        // keep a fixed order between calls.
        return a->registration_ < b->registration_;
    });
}

}  // namespace gw
