#include "platform/render/ViewFrustum.h"

namespace gw {

ViewFrustum::ViewFrustum(const Mat4& m) {
    // A clip-space point is inside when -w <= x, y, z <= w: each side is a row of the matrix
    // plus or minus the last row.
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes_) {
        const float length = Length(Vec3(p));
        p = length > 0.0f ? p / length : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

}  // namespace gw
