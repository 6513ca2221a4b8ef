/*
 * Works out sizes and rectangles for the group's children without moving any of them.
 * PreferredHeight walks the children itself, while PlaceInRow and PlaceChild return one rectangle
 * from the numbers passed in, so the caller has to supply the index and count, or the top of each
 * slot.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"

namespace gw {

float VerticalLayoutGroup::ChildHeightOf(const RectTransform& child, bool landscapeLayout) const {
    return childHeight > 0.0f ? childHeight : child.SizeDelta(landscapeLayout).y;
}

float VerticalLayoutGroup::PreferredHeight(bool landscapeLayout) const {
    float height = padding.top + padding.bottom;
    int count = 0;
    float tallest = 0.0f;
    for (Transform* child : transform().Children()) {
        GameObject& go = child->gameObject();
        const RectTransform* rt = go.GetComponent<RectTransform>();
        // A skipped child adds neither height nor a gap, because count grows only for children
        // that are laid out.
        if (!go.ActiveSelf() || !rt) {
            continue;
        }
        const float h = ChildHeightOf(*rt, landscapeLayout);
        height += h;
        tallest = std::max(tallest, h);
        ++count;
    }
    // A row is as tall as its tallest child: with padding 10 and 10, spacing 5 and heights 40 and
    // 60 it needs 80, where the stack needs 125.
    if (InRow(landscapeLayout)) {
        return padding.top + padding.bottom + tallest;
    }
    if (count > 1) {
        height += spacing * static_cast<float>(count - 1);
    }
    return height;
}

Rect VerticalLayoutGroup::PlaceInRow(Vec2 groupSize, int index, int count) const {
    // A count of 0 is treated as 1, which keeps the division below defined.
    const float n = static_cast<float>(std::max(count, 1));
    // With a width of 320, side paddings of 10, spacing 15 and three children, 270 is left, so
    // each is 90 wide and index 2 starts at 10 + 2 × 105 = 220, ending at the right padding.
    const float inner = groupSize.x - padding.left - padding.right - spacing * (n - 1.0f);
    const float width = std::max(inner / n, 0.0f);
    const float height = std::max(groupSize.y - padding.top - padding.bottom, 0.0f);
    return {padding.left + static_cast<float>(index) * (width + spacing), padding.bottom, width,
            height};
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
            // A child wider than the padded width gets a negative offset here and overhangs both
            // sides equally.
            r.x = padding.left + (innerWidth - childSize.x) * 0.5f;
            break;
        case HorizontalAlign::Right:
            r.x = groupSize.x - padding.right - childSize.x;
            break;
    }
    return r;
}

}  // namespace gw
