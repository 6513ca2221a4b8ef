#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/runtime/GameObject.h"

namespace gw {

float VerticalLayoutGroup::ChildHeightOf(const RectTransform& child) const {
    return childHeight > 0.0f ? childHeight : child.sizeDelta.y;
}

float VerticalLayoutGroup::PreferredHeight() const {
    float height = padding.top + padding.bottom;
    int count = 0;
    for (Transform* child : transform().Children()) {
        GameObject& go = child->gameObject();
        const RectTransform* rt = go.GetComponent<RectTransform>();
        if (!go.ActiveSelf() || !rt) {
            continue;
        }
        height += ChildHeightOf(*rt);
        ++count;
    }
    if (count > 1) {
        height += spacing * static_cast<float>(count - 1);
    }
    return height;
}

Rect VerticalLayoutGroup::PlaceChild(Vec2 groupSize, float top, Vec2 childSize) const {
    const float innerWidth = groupSize.x - padding.left - padding.right;
    Rect r;
    r.height = childSize.y;
    r.y = top - childSize.y;
    if (controlChildWidth) {
        r.width = innerWidth;
        r.x = padding.left;
        return r;
    }
    r.width = childSize.x;
    switch (childAlignment) {
        case HorizontalAlign::Left:
            r.x = padding.left;
            break;
        case HorizontalAlign::Center:
            r.x = padding.left + (innerWidth - childSize.x) * 0.5f;
            break;
        case HorizontalAlign::Right:
            r.x = groupSize.x - padding.right - childSize.x;
            break;
    }
    return r;
}

}  // namespace gw
