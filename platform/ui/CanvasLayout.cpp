#include "platform/ui/CanvasLayout.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace gw {

namespace {

template <class T>
T* EnabledComponent(const GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->Enabled() ? c : nullptr;
}

// The largest factor up to `maxScale` by which a rectangle of `size` scaled about its pivot at
// `pivotPos` stays inside a parent of `parentSize` (all in the parent's units).
float FitFactor(Vec2 pivotPos, Vec2 pivot, Vec2 size, Vec2 parentSize, float maxScale) {
    float fit = maxScale;
    for (int axis = 0; axis < 2; ++axis) {
        const float below = pivot[axis] * size[axis];
        const float above = (1.0f - pivot[axis]) * size[axis];
        if (below > 0.0f) {
            fit = std::min(fit, pivotPos[axis] / below);
        }
        if (above > 0.0f) {
            fit = std::min(fit, (parentSize[axis] - pivotPos[axis]) / above);
        }
    }
    // A pivot outside the parent cannot be fitted by scaling; keep it visible and tiny
    // rather than mirrored.
    return std::max(fit, 0.01f);
}

}  // namespace

void CanvasLayout::Build(Canvas& canvas, Vec2 screenSize) {
    elements_.clear();
    canvas_ = &canvas;
    scale_ = canvas.ScaleFactor(screenSize);
    screenSize_ = screenSize;
    GameObject& root = canvas.gameObject();
    if (!root.ActiveInHierarchy()) {
        return;
    }
    const Vec2 size = canvas.CanvasSize(screenSize);
    landscape_ = !canvas.IsWorldSpace() && size.x > size.y;
    // A screen canvas starts at the screen's corner; a world canvas is centred on its object.
    const Vec2 origin = canvas.IsWorldSpace() ? -size * 0.5f : Vec2(0.0f);
    Visit(root, origin, Vec2(scale_), size, 0);
}

// `origin`: where this object's rectangle's bottom-left corner lands; `unit`: output units
// per local canvas unit; `size`: the rectangle in local canvas units.
void CanvasLayout::Visit(GameObject& object, Vec2 origin, Vec2 unit, Vec2 size, int depth) {
    RectTransform* rt = object.GetComponent<RectTransform>();
    UiElement element;
    element.object = &object;
    element.rectTransform = rt;
    element.image = EnabledComponent<Image>(object);
    element.label = EnabledComponent<Label>(object);
    element.rect = {origin.x, origin.y, size.x * unit.x, size.y * unit.y};
    element.scale = depth == 0 ? Vec2(1.0f) : unit / scale_;
    element.depth = depth;
    element.raycastTarget = (element.image && element.image->raycastTarget) ||
                            (element.label && element.label->raycastTarget);
    if (rt) {
        rt->lastRect_ = element.rect;
    }
    if (rt || depth == 0) {
        elements_.push_back(element);
    }

    const VerticalLayoutGroup* group = EnabledComponent<VerticalLayoutGroup>(object);
    float cursor = group ? size.y - group->padding.top : 0.0f;
    const bool row = group && group->InRow(landscape_);
    int rowCount = 0;
    if (row) {
        for (Transform* childTransform : object.transform().Children()) {
            const GameObject& child = childTransform->gameObject();
            rowCount += child.ActiveSelf() && child.GetComponent<RectTransform>() ? 1 : 0;
        }
    }
    int rowIndex = 0;
    for (Transform* childTransform : object.transform().Children()) {
        GameObject& child = childTransform->gameObject();
        if (!child.ActiveSelf()) {
            continue;
        }
        RectTransform* childRt = child.GetComponent<RectTransform>();
        if (!childRt) {
            Visit(child, origin, unit, size, depth + 1);
            continue;
        }
        Rect local;
        if (childRt->fitSafeArea && !canvas_->IsWorldSpace()) {
            // The safe rectangle is in screen pixels; bring it into this parent's frame.
            const Rect safe = canvas_->SafeRect(screenSize_);
            const Vec2 min = (safe.Min() - origin) / unit;
            local = {min.x, min.y, safe.width / unit.x, safe.height / unit.y};
        } else if (row) {
            local = group->PlaceInRow(size, rowIndex++, rowCount);
        } else if (group) {
            const float h = group->ChildHeightOf(*childRt, landscape_);
            local = group->PlaceChild(size, cursor, {childRt->SizeDelta(landscape_).x, h});
            cursor -= h + group->spacing;
        } else {
            local = childRt->ComputeLocalRect(size, landscape_);
        }
        // Scale about the child's pivot: the pivot stays where the layout put it.
        const Vec3 s3 = child.transform().LocalScale();
        Vec2 childUnit = unit * Vec2(s3.x, s3.y);
        const Vec2 pivotLocal = local.Min() + childRt->pivot * local.Size();
        if (childRt->shrinkToFit) {
            childUnit *= FitFactor(pivotLocal, childRt->pivot, local.Size() * Vec2(s3.x, s3.y),
                                   size, childRt->MaxFitScale(landscape_));
        }
        const Vec2 pivotOut = origin + unit * pivotLocal;
        const Vec2 childOrigin = pivotOut - childRt->pivot * local.Size() * childUnit;
        Visit(child, childOrigin, childUnit, local.Size(), depth + 1);
    }
}

const UiElement* CanvasLayout::HitTest(Vec2 point) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (it->raycastTarget && it->rect.Contains(point)) {
            return &*it;
        }
    }
    return nullptr;
}

const UiElement* CanvasLayout::Find(const GameObject& object) const {
    for (const UiElement& e : elements_) {
        if (e.object == &object) {
            return &e;
        }
    }
    return nullptr;
}

bool ScreenRectOf(const GameObject& object, Vec2 screenSize, Rect* out) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        Canvas* canvas = t->gameObject().GetComponent<Canvas>();
        if (!canvas || canvas->IsWorldSpace()) {
            continue;
        }
        CanvasLayout layout;
        layout.Build(*canvas, screenSize);
        const UiElement* e = layout.Find(object);
        if (!e) {
            return false;
        }
        *out = e->rect;
        return true;
    }
    return false;
}

}  // namespace gw
