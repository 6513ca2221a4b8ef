#pragma once
// An anchored rectangle on a canvas: where a UI element sits relative to its parent's
// rectangle (the nearest ancestor with a RectTransform, or the canvas itself).
//
// Space: canvas units, origin at the bottom-left, y up. Anchors (0, 0) are the parent's
// bottom-left corner and (1, 1) its top-right; the pivot is the element's own point that
// `anchoredPosition` places (relative to the anchor reference point) and about which the
// Transform's local scale (x, y) scales the element and its children.
//
//   size            = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot position  = lerp(anchorMin, anchorMax, pivot) * parentSize + anchoredPosition
//                     + the Transform's local position (x, y)
//
// The Transform's local position adds to `anchoredPosition`, so code that moves a UI object
// through its Transform (a rising number, a tween) moves it on screen. Reparenting is the
// Transform's SetParent; call SetParent(parent, false) for UI so the local values stay.
//
// Usage:
//   auto& rt = go.AddComponent<RectTransform>();
//   rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});   // bottom centre
//   rt.pivot = {0.5f, 0.0f};
//   rt.anchoredPosition = {0, 40};
//   rt.sizeDelta = {600, 120};

#include <optional>

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"

namespace gw {

// An axis-aligned rectangle: `x`, `y` its bottom-left corner, y up.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on the low side, excluded on the high side, so two touching
    // rectangles never both claim a point.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

// What a rectangle changes while its canvas is wider than it is tall (a phone turned on its
// side): its size, and how far a shrink-to-fit rectangle may also grow to fill its parent.
struct LandscapeRect {
    Vec2 sizeDelta{0.0f, 0.0f};
    float maxFitScale = 1.0f;  // 1: it never grows
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    // Lays out as the screen's safe area (Canvas::SafeRect), whatever the parent, ignoring
    // the anchors and sizes above: the root of a page that must stay clear of a notch.
    bool fitSafeArea = false;
    // When the rectangle (after the Transform's scale) reaches past its parent's, it and
    // its children are scaled down about the pivot until it fits: a panel authored for a
    // tall screen still shows whole on a short one, labels included.
    bool shrinkToFit = false;
    // Set: used instead of the size above in a landscape layout.
    std::optional<LandscapeRect> landscape;

    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at the parent's corners and no size delta: fills the parent.
    void Stretch() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        sizeDelta = {0.0f, 0.0f};
        anchoredPosition = {0.0f, 0.0f};
    }

    // The rectangle of the last layout that included this element (screen pixels for a
    // screen canvas, canvas units about the canvas pivot for a world canvas). Zero before
    // the first layout.
    const Rect& LastRect() const { return lastRect_; }

    // The size delta of a portrait or landscape layout.
    Vec2 SizeDelta(bool landscapeLayout) const {
        return landscapeLayout && landscape ? landscape->sizeDelta : sizeDelta;
    }
    // The largest factor a shrink-to-fit rectangle may reach in that layout.
    float MaxFitScale(bool landscapeLayout) const {
        return landscapeLayout && landscape ? landscape->maxFitScale : 1.0f;
    }

    // The parent rectangle's local frame -> this element's rectangle in that frame
    // (canvas units, relative to the parent rectangle's bottom-left corner).
    Rect ComputeLocalRect(Vec2 parentSize, bool landscapeLayout = false) const;

  private:
    friend class CanvasLayout;
    Rect lastRect_;
};

}  // namespace gw
