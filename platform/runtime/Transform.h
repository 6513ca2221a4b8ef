#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the parent /
// children links. World values are derived from the parent chain on request.

#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace gw {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    void SetLocalRotation(Quat q) { localRotation_ = q; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 LocalEulerAngles() const { return gw::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Euler(degrees); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetPositionAndRotation(Vec3 world, Quat rotation);
    Vec3 EulerAngles() const { return gw::EulerAngles(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

    Vec3 Forward() const { return Rotation() * vec3::forward; }
    Vec3 Right() const { return Rotation() * vec3::right; }
    Vec3 Up() const { return Rotation() * vec3::up; }

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const;

    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    // Turns by Euler degrees about the object's own axes.
    void Rotate(Vec3 localDegrees) { localRotation_ = localRotation_ * Euler(localDegrees); }
    // Turns so that forward points at `worldPoint`.
    void LookAt(Vec3 worldPoint, Vec3 up = vec3::up);

    Transform* Parent() const { return parent_; }
    // Keeps the world pose when `worldPositionStays`, otherwise keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    // A direct child by name, or null.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

  private:
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = IdentityQuat();
    Vec3 localScale_{1.0f};
};

}  // namespace gw
