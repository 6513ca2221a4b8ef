/*
 * Cuts a filled image's rectangle and its sprite range by the same clamped fraction, so both stay
 * in step.
 */
#include "platform/ui/Image.h"

#include "platform/math/Vector.h"

namespace gw {

float Image::ClampedFill() const {
    return Clamp01(fillAmount);
}

Rect Image::VisibleRect(const Rect& rect, float* uvMinX, float* uvMaxX) const {
    float u0 = 0.0f;
    float u1 = 1.0f;
    Rect out = rect;
    if (type == ImageType::Filled) {
        const float fill = ClampedFill();
        out.width = rect.width * fill;
        if (fillOrigin == FillOrigin::Left) {
            u1 = fill;
        } else {
            // The right edge stays fixed: x 100, width 200 and fill 0.25 give x 250, width 50, u
            // 0.75 to 1.
            out.x = rect.XMax() - out.width;
            u0 = 1.0f - fill;
        }
    }
    if (uvMinX) {
        *uvMinX = u0;
    }
    if (uvMaxX) {
        *uvMaxX = u1;
    }
    return out;
}

}  // namespace gw
