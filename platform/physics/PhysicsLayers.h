#pragma once
// Named physics layers and the collision matrix that decides which layers meet.
//
// A volume sits on its object's layer (GameObject::Layer(), 0 to 31). Two volumes can touch
// (push apart, or report a trigger overlap) only when their layers meet in the matrix. Query
// masks are bit sets: bit n stands for layer n.
//
// Usage:
//   PhysicsLayers& layers = world.Layers();
//   layers.SetName(8, "Enemy");
//   layers.SetName(9, "Projectile");
//   layers.SetCollides(9, 9, false);                 // projectiles never meet each other
//   uint32_t enemies = layers.Mask({"Enemy"});       // for ray casts and overlap queries

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace gw {

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;

constexpr uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
}

class PhysicsLayers {
  public:
    // Every layer meets every layer; layer 0 is called "Default".
    PhysicsLayers();

    void SetName(int layer, std::string name);
    // Empty for an unnamed or out-of-range layer.
    const std::string& Name(int layer) const;
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // The bits of the named layers; an unknown name is reported and adds nothing.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;

    // The matrix is symmetric: a meeting b is b meeting a.
    void SetCollides(int a, int b, bool collide);
    bool Collides(int a, int b) const;
    // The layers that `layer` meets, as a mask.
    uint32_t CollisionMask(int layer) const;

    // Grows on every matrix change, so the world knows to refresh its filters.
    uint64_t Revision() const { return revision_; }

  private:
    std::array<std::string, kLayerCount> names_;
    std::array<uint32_t, kLayerCount> matrix_;
    uint64_t revision_ = 0;
};

}  // namespace gw
