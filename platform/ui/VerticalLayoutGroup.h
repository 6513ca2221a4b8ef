#pragma once
// Stacks the active children that have a RectTransform from the top of this element down,
// in sibling order, overriding their anchors and positions (a list of reward lines, the
// cards of a panel). Child widths fill the padded width when `controlChildWidth`, else
// keep their sizeDelta.x and sit per `childAlignment`; heights are `childHeight` when
// above 0, else each child's sizeDelta.y.

#include "platform/runtime/Component.h"
#include "platform/ui/Label.h"

namespace gw {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class VerticalLayoutGroup : public Component {
  public:
    Padding padding;
    float spacing = 0.0f;
    bool controlChildWidth = true;
    float childHeight = 0.0f;
    HorizontalAlign childAlignment = HorizontalAlign::Center;

    // Height the children need: padding, their heights and the spacing between them.
    float PreferredHeight() const;
    // The rectangle of a child of the given size, placed below `top` (the top of the child's
    // slot, in the group's units from its bottom-left corner), within a group of `groupSize`.
    Rect PlaceChild(Vec2 groupSize, float top, Vec2 childSize) const;
    float ChildHeightOf(const RectTransform& child) const;
};

}  // namespace gw
