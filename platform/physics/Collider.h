#pragma once
// Collision volumes: spheres, boxes and capsules, placed on a scene object at a centre
// offset (local to the object, scaled with it).
//
// Rules of use:
// - A volume takes part in physics while its component is active and enabled and a
//   PhysicsWorld exists (make the world before the scene). Disabling it or its object takes
//   it out of the world at once; enabling it again starts every overlap afresh, so a trigger
//   overlap that is still there reports a new enter.
// - Solid volumes push dynamic bodies apart; a trigger pushes nothing and reports overlaps
//   (Component::OnTriggerEnter / OnTriggerStay on the components of both objects) with
//   every volume whose layer meets its own.
// - With a Rigidbody on the same object, the first enabled volume of the object moves with
//   the body. Without one, a volume is static (solid) or a moving trigger: it follows its
//   object's transform, picked up at the start of each physics step.
// - Volumes of one object never touch each other (no push, no reports).
// - Sizes are set here, in the object's local units; the world multiplies them by the
//   object's scale (a sphere by its largest axis, a capsule's radius by the larger of x and
//   z). Resizing takes effect at once, also for queries.
//
// Usage:
//   auto& body = enemy.AddComponent<CapsuleCollider>(0.35f, 1.8f);
//   body.SetCenter({0.0f, 0.9f, 0.0f});
//   auto& bullet = shot.AddComponent<SphereCollider>(0.15f);
//   bullet.SetTrigger(true);

#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"

namespace gw {

class PhysicsWorld;
class Rigidbody;
struct PhysicsVolume;

class Collider : public Component {
  public:
    enum class Shape { Sphere, Box, Capsule };

    ~Collider() override;

    Shape GetShape() const { return shape_; }
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // Local offset of the volume's centre from the object's origin.
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);

    // The body that moves this volume, or null for a static volume or a moving trigger.
    Rigidbody* AttachedRigidbody() const;
    // True while the volume is in a physics world (active, enabled, a world exists).
    bool InWorld() const;

    // Local size: x is the radius (sphere, capsule) or the box width; y the capsule or box
    // height; z the box depth.
    Vec3 Dimensions() const { return dimensions_; }

    void OnEnable() final;
    void OnDisable() final;

  protected:
    Collider(Shape shape, Vec3 dimensions);
    void SetDimensions(Vec3 dimensions);

  private:
    friend class PhysicsWorld;

    Shape shape_;
    Vec3 dimensions_;
    Vec3 center_{0.0f};
    bool trigger_ = false;
    uint64_t serial_;  // creation order: trigger reports are sorted by it
    PhysicsWorld* world_ = nullptr;
    PhysicsVolume* volume_ = nullptr;  // kept while out of the world, so re-enabling is cheap
};

class SphereCollider final : public Collider {
  public:
    explicit SphereCollider(float radius = 0.5f);
    float Radius() const { return Dimensions().x; }
    void SetRadius(float radius);
};

class BoxCollider final : public Collider {
  public:
    explicit BoxCollider(Vec3 size = Vec3(1.0f));
    // Full edge lengths along the object's local axes.
    Vec3 Size() const { return Dimensions(); }
    void SetSize(Vec3 size);
};

// Upright along the object's local y axis; the height includes both caps.
class CapsuleCollider final : public Collider {
  public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f);
    float Radius() const { return Dimensions().x; }
    float Height() const { return Dimensions().y; }
    void SetRadius(float radius);
    void SetHeight(float height);
};

}  // namespace gw
