#pragma once
// Lays a canvas out for a screen size: every active element's final rectangle, in draw
// order (hierarchy order, depth first: a parent before its children, later siblings on
// top). The renderer draws Elements() front to back of the list; the pointer dispatcher
// hit tests the same list from the back.
//
// Rectangles are screen pixels (origin bottom-left, y up) for a screen canvas, and canvas
// units about the canvas centre for a world canvas (multiply by Canvas::worldScale for world
// units in the canvas's plane). Objects without a RectTransform pass their parent's
// rectangle on to their children. Inactive objects are skipped with their children, and
// disabled Image / Label components are left out of the element (set to null).
//
// A screen canvas wider than it is tall lays out in landscape: a RectTransform with a
// `landscape` variant takes that size (and may grow to fit), and a VerticalLayoutGroup with
// `rowInLandscape` sets its children side by side, so one page serves both ways of holding
// the phone and turning it re-lays the page on the next frame.
//
// Pointers in the result are valid until objects are created or destroyed: build, use,
// then drop it within one frame. A warm Build allocates nothing.
//
// Usage:
//   CanvasLayout layout;
//   layout.Build(canvas, {1080, 1920});
//   for (const UiElement& e : layout.Elements()) { draw(e.rect, e.image, e.label); }

#include <vector>

#include "platform/math/Vector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace gw {

class GameObject;

struct UiElement {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;
    Image* image = nullptr;  // null when absent or disabled
    Label* label = nullptr;  // null when absent or disabled
    Rect rect;               // final rectangle (see above)
    Vec2 scale{1.0f};        // accumulated local scale; the renderer scales font sizes by it
    int depth = 0;           // 0 for the canvas object
    bool raycastTarget = false;
};

class CanvasLayout {
  public:
    void Build(Canvas& canvas, Vec2 screenSize);

    const std::vector<UiElement>& Elements() const { return elements_; }
    Canvas* GetCanvas() const { return canvas_; }
    // Screen pixels per canvas unit (1 for a world canvas).
    float ScaleFactor() const { return scale_; }
    // Rectangles with a landscape variant used it (a screen canvas wider than tall).
    bool Landscape() const { return landscape_; }
    // The topmost raycast target that contains `point`, or null. Presses stop there: what
    // lies below never sees them.
    const UiElement* HitTest(Vec2 point) const;
    // The element of an object, or null when it was not laid out (inactive, not below the
    // canvas).
    const UiElement* Find(const GameObject& object) const;

  private:
    void Visit(GameObject& object, Vec2 origin, Vec2 unit, Vec2 size, int depth);
    Canvas* canvas_ = nullptr;
    bool landscape_ = false;  // the canvas is wider than it is tall
    float scale_ = 1.0f;
    Vec2 screenSize_{0.0f};
    std::vector<UiElement> elements_;
};

// The rectangle of `object` on the nearest screen canvas above it (or on it), laid out at
// `screenSize`; false when there is none or the object is not laid out (inactive). For the
// bot and tests: it lays the whole canvas out, so do not call it every frame per object.
bool ScreenRectOf(const GameObject& object, Vec2 screenSize, Rect* out);

}  // namespace gw
