#include "platform/animation/LineRenderer.h"

#include "platform/runtime/Transform.h"

namespace gw {

Vec3 LineRenderer::WorldPoint(int index) const {
    const Vec3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace gw
