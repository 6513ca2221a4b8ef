/*
 * Keeps the process-wide list of enabled lines, joined on enable and left on disable or
 * destruction, and converts points to world space.
 */
#include "platform/animation/LineRenderer.h"

#include "platform/animation/EnabledList.h"
#include "platform/runtime/Transform.h"

namespace gw {
namespace {

EnabledList<LineRenderer>& EnabledLines() {
    static EnabledList<LineRenderer> list(256);
    return list;
}

}  // namespace

const std::vector<LineRenderer*>& LineRenderer::Enabled() {
    return EnabledLines().Items();
}

LineRenderer::~LineRenderer() {
    // Removing an absent item does nothing, so it does not matter whether OnDisable ran first.
    EnabledLines().Remove(this);
}

void LineRenderer::OnEnable() {
    EnabledLines().Add(this);
}

void LineRenderer::OnDisable() {
    EnabledLines().Remove(this);
}

Vec3 LineRenderer::WorldPoint(int index) const {
    const Vec3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace gw
