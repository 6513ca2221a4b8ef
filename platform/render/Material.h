#pragma once
// The look of a mesh: its main colour. A model built from several primitives can share one
// material instance between its parts, so a hit flash that writes the main colour tints
// the whole body at once; parts with their own accent colour (eyes, a gun) keep their own.
//
// Usage:
//   auto body = Material::Make(Color::FromBytes(220, 80, 60));
//   renderer.SetSharedMaterial(body);       // several MeshRenderers, one instance
//   body->SetColor(flashColor);             // every part that shares it turns

#include <memory>

#include "platform/math/Color.h"

namespace gw {

class Material {
  public:
    explicit Material(Color color = Color::White()) : color_(color) {}
    static std::shared_ptr<Material> Make(Color color) { return std::make_shared<Material>(color); }

    // The main colour; alpha below 1 draws the mesh blended, after the opaque ones.
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // 0 is fully lit by the scene's light; 1 ignores it (glowing pickups, lasers).
    float Emission() const { return emission_; }
    void SetEmission(float emission) { emission_ = emission; }

  private:
    Color color_;
    float emission_ = 0.0f;
};

}  // namespace gw
