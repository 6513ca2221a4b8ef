#pragma once
// Stacks the active children that have a RectTransform from the top of this element down,
// in sibling order, overriding their anchors and positions (a list of reward lines, the
// cards of a panel). Child widths fill the padded width when `controlChildWidth`, else
// keep their sizeDelta.x and sit per `childAlignment`; heights are `childHeight` when
// above 0, else each child's sizeDelta.y.
//
// With `rowInLandscape`, a landscape layout (the canvas wider than tall) sets the children
// side by side instead, left to right in sibling order, in equal widths that share the
// padded width with `spacing` between them, each as tall as the padded height: three
// cards stacked on a phone held upright sit in a row when it is turned.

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
    bool rowInLandscape = false;

    // Height the children need: padding, their heights and the spacing between them.
    float PreferredHeight(bool landscapeLayout = false) const;
    // True when this layout sets the children in a row.
    bool InRow(bool landscapeLayout) const { return landscapeLayout && rowInLandscape; }
    // The rectangle of child `index` of `count` in a row, within a group of `groupSize`.
    Rect PlaceInRow(Vec2 groupSize, int index, int count) const;
    // The rectangle of a child of the given size, placed below `top` (the top of the child's
    // slot, in the group's units from its bottom-left corner), within a group of `groupSize`.
    Rect PlaceChild(Vec2 groupSize, float top, Vec2 childSize) const;
    float ChildHeightOf(const RectTransform& child, bool landscapeLayout = false) const;
};

}  // namespace gw
