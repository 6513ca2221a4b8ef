#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix, to skip
// what lies wholly outside the picture before it costs any vertex work.
//
// Usage:
//   const ViewFrustum view(camera.ViewProjection(aspect));
//   if (view.SphereVisible(centre, radius)) draw();

#include <array>

#include "platform/math/Vector.h"

namespace gw {

class ViewFrustum {
  public:
    explicit ViewFrustum(const Mat4& viewProjection);
    // False only when the sphere lies wholly outside one of the planes (a sphere near a
    // corner may pass though it is out of sight: drawing it costs a little, skipping a
    // visible one would show).
    bool SphereVisible(Vec3 centre, float radius) const {
        for (const Vec4& p : planes_) {
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) {
                return false;
            }
        }
        return true;
    }

  private:
    std::array<Vec4, 6> planes_;  // xyz the unit normal pointing in, w the offset
};

}  // namespace gw
