#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the parent /
// children links. World values are derived from the parent chain on request and kept until
// a local value of this object or of an ancestor changes, or the object changes parent.
//
// Rules of use: change local values only through the setters (they mark this object and
// everything below it stale). A root's world values are its local ones and are read
// directly; below a root, the world position, rotation and scale are cached apart from the
// world matrix, so reading a leaf's position never builds the leaf's own matrix. Every
// cached value is computed by the same arithmetic, in the same order, as a walk up the chain
// would be, so a cached read equals an uncached one bit for bit.
//
// Why marking may stop early: any cached value of an object is computed from its
// ancestors' matrices, which are then cached too. So an object whose matrix is stale has
// nothing cached below it, and marking stops there.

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
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkStale();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        MarkStale();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkStale();
    }
    Vec3 LocalEulerAngles() const { return gw::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

    Vec3 Position() const { return parent_ ? Pose().position : localPosition_; }
    Quat Rotation() const { return parent_ ? Pose().rotation : localRotation_; }
    Vec3 LossyScale() const { return parent_ ? Pose().scale : localScale_; }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetPositionAndRotation(Vec3 world, Quat rotation);
    Vec3 EulerAngles() const { return gw::EulerAngles(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

    Vec3 Forward() const { return Rotation() * vec3::forward; }
    Vec3 Right() const { return Rotation() * vec3::right; }
    Vec3 Up() const { return Rotation() * vec3::up; }

    Mat4 LocalToWorld() const { return Matrix(); }
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const;

    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    // Turns by Euler degrees about the object's own axes.
    void Rotate(Vec3 localDegrees) { SetLocalRotation(localRotation_ * Euler(localDegrees)); }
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
    struct WorldPose {
        Mat4 matrix{1.0f};
        Mat4 inverse{1.0f};
        Vec3 position{0.0f};  // these three below a root only
        Quat rotation = IdentityQuat();
        Vec3 scale{1.0f};
        bool matrixFresh = false;
        bool inverseFresh = false;
        bool poseFresh = false;  // position, rotation and scale
    };

    const Mat4& Matrix() const {
        if (!world_.matrixFresh) {
            RefreshMatrix();
        }
        return world_.matrix;
    }
    // Only for an object with a parent.
    const WorldPose& Pose() const {
        if (!world_.poseFresh) {
            RefreshPose();
        }
        return world_;
    }
    void RefreshMatrix() const;
    void RefreshPose() const;
    // Marks this object and its descendants stale; stops where nothing below is cached.
    void MarkStale();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = IdentityQuat();
    Vec3 localScale_{1.0f};
    mutable WorldPose world_;
};

}  // namespace gw
