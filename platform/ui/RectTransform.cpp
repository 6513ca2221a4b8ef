/*
 * Places the pivot in the parent's frame, then steps back by its share of the size to the
 * bottom-left corner.
 */
#include "platform/ui/RectTransform.h"

#include "platform/runtime/Transform.h"

namespace gw {

Rect RectTransform::ComputeLocalRect(Vec2 parentSize, bool landscapeLayout) const {
    const Vec2 aMin = anchorMin * parentSize;
    const Vec2 aMax = anchorMax * parentSize;
    const Vec2 size = aMax - aMin + SizeDelta(landscapeLayout);
    const Vec3 local = transform().LocalPosition();
    const Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition + Vec2(local.x, local.y);
    // Parent width 1000, anchors and pivot 0.5, sizeDelta 100, no offsets: pivot 500, min 450.
    const Vec2 min = pivotPos - pivot * size;
    return {min.x, min.y, size.x, size.y};
}

}  // namespace gw
