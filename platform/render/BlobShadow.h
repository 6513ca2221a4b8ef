#pragma once
// A soft dark disc on the floor under its object: the shadow of a model built from
// primitives. Put one on the root of a model, not on each part, so shadows of one body
// do not stack.

#include <cstddef>

#include "platform/runtime/Component.h"

namespace gw {

class BlobShadow : public Component {
  public:
    BlobShadow() = default;
    explicit BlobShadow(float radius, float opacity = 0.45f) : radius(radius), opacity(opacity) {}
    ~BlobShadow() override;

    float radius = 0.5f;       // world units, before the object's scale
    float opacity = 0.45f;     // darkness at the centre, 0..1
    float floorHeight = 0.0f;  // world y of the floor it lies on

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderScene;
    size_t renderSlot_ = ~size_t{0};  // its place in the scene's list, see RenderScene
};

}  // namespace gw
