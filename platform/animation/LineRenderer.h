#pragma once
// A polyline with a width that runs from `startWidth` to `endWidth` and a colour from
// `startColor` to `endColor` along it (a laser beam). Points are world positions unless
// `useWorldSpace` is false, then local to the object. Disable the component to hide it.
//
// Usage:
//   line.SetPositionCount(2);
//   line.SetPosition(0, muzzle); line.SetPosition(1, end);

#include <algorithm>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"

namespace gw {

class LineRenderer : public Component {
  public:
    std::vector<Vec3> points;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(points.size()); }
    void SetPositionCount(int count) { points.resize(static_cast<size_t>(std::max(count, 0))); }
    void SetPosition(int index, Vec3 p) { points.at(static_cast<size_t>(index)) = p; }
    Vec3 GetPosition(int index) const { return points.at(static_cast<size_t>(index)); }
    // World positions of the points, whatever the space (the renderer uses this).
    Vec3 WorldPoint(int index) const;

    void OnEnable() override;
    void OnDisable() override;
    ~LineRenderer() override;

    // Every enabled line of every runtime, in the order they were enabled.
    static const std::vector<LineRenderer*>& Enabled();
};

}  // namespace gw
