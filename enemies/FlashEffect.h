#pragma once
// Tints a model for a moment when it is hit and darkens it when it dies. It writes only
// the main colour of the model's own material, so every part built on that material turns
// at once; it knows nothing of health or damage.
//
// Usage:
//   flash.modelMesh = bodyRenderer;   // its material is shared by the model's parts
//   flash.Init();                     // at every (re)start of the model
//   flash.Flash();                    // on every hit
//   flash.Dead();                     // on death

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class FlashEffect : public Component {
  public:
    Handle<MeshRenderer> modelMesh;
    Color flashColor = Color::White();
    Color deadColor = Color{0.3f, 0.3f, 0.3f, 1.0f};
    Color normalColor;
    std::shared_ptr<Material> material;
    bool isBusy = false;
    const float flashTime = 0.05f;
    float timer = 0.0f;

    // Back to the model's own colour (taken from its material the first time).
    void Init();
    // Starts a hit flash, or makes the one showing last longer.
    void Flash();
    // The death tint, kept until the next Init.
    void Dead();

    void OnFrame() override;

  private:
    void SetColor(Color color);
};

}  // namespace gw
