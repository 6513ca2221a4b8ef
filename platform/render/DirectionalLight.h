#pragma once
// The scene's sun: one direction, a colour, the ambient light that fills the shadowed
// side, and linear distance fog that fades far objects into the fog colour.

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"

namespace gw {

class DirectionalLight : public Component {
  public:
    DirectionalLight() = default;
    ~DirectionalLight() override;

    Vec3 direction = Normalized({-0.35f, -1.0f, 0.45f});  // the way the light travels
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 0.68f;
    Color ambient{0.36f, 0.38f, 0.45f, 1.0f};
    bool fog = true;
    Color fogColor{0.55f, 0.72f, 0.86f, 1.0f};
    float fogStart = 30.0f;  // world units from the camera
    float fogEnd = 70.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gw
