#pragma once
// Draws one procedural mesh at its object's transform. The renderer gathers every
// enabled MeshRenderer of an active object each frame and draws them instanced, batched
// by mesh kind, so a crowd of identical enemies costs one draw call per primitive kind.
//
// Usage:
//   auto& mesh = body.AddComponent<MeshRenderer>(MeshKind::Capsule, Color{0.9f, 0.3f, 0.2f});
//   mesh.material()->SetColor(flash);   // its own instance (or one shared with other parts)
//   mesh.SetVisible(false);             // hidden without disabling the object

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Component.h"

namespace gw {

class MeshRenderer : public Component {
  public:
    MeshRenderer() : MeshRenderer(MeshKind::Box, Color::White()) {}
    MeshRenderer(MeshKind kind, Color color);
    MeshRenderer(MeshKind kind, std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    MeshKind Kind() const { return kind_; }
    void SetKind(MeshKind kind) { kind_ = kind; }

    // The material instance this renderer draws with (never null).
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    Color GetColor() const { return material_->GetColor(); }
    void SetColor(Color color) { material_->SetColor(color); }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // Drawn this frame: visible, enabled, on an active object.
    bool IsDrawn() const { return visible_ && IsActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderScene;
    MeshKind kind_;
    std::shared_ptr<Material> material_;
    bool visible_ = true;
    size_t renderSlot_ = ~size_t{0};  // its place in the scene's list, see RenderScene
};

}  // namespace gw
