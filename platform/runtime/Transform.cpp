/*
 * Turns local values into world values on demand and world values back into local ones. Setters
 * for world values convert through the parent and end in the local setters, which mark the caches
 * stale; the next read refreshes what it needs, asking the parent first and so climbing the chain.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/GameObject.h"

namespace gw {

// The formulas of the walk up the chain, with the parent's values read from its cache: the
// results are the very same floats.
void Transform::RefreshMatrix() const {
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    world_.matrix = parent_ ? parent_->Matrix() * local : local;
    world_.matrixFresh = true;
    world_.inverseFresh = false;
}

// Reads the parent without a check, so a root must not come here. Scale is multiplied axis by
// axis, without the shear that a turned child of an unevenly scaled parent has in its matrix.
void Transform::RefreshPose() const {
    world_.position = Vec3(parent_->Matrix() * Vec4(localPosition_, 1.0f));
    world_.rotation = parent_->Rotation() * localRotation_;
    world_.scale = parent_->LossyScale() * localScale_;
    world_.poseFresh = true;
}

void Transform::MarkStale() {
    // Cleared before the early return, since a pose can be fresh while this object's own matrix is
    // stale.
    world_.poseFresh = false;
    world_.inverseFresh = false;
    if (!world_.matrixFresh) {
        return;  // nothing below is cached
    }
    world_.matrixFresh = false;
    for (Transform* child : children_) {
        child->MarkStale();
    }
}

Mat4 Transform::WorldToLocal() const {
    // Must come before the test below: refreshing the matrix clears inverseFresh.
    const Mat4& matrix = Matrix();
    if (!world_.inverseFresh) {
        world_.inverse = glm::inverse(matrix);
        world_.inverseFresh = true;
    }
    return world_.inverse;
}

void Transform::SetPosition(Vec3 world) {
    // With an unturned parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world);
}

void Transform::SetPositionAndRotation(Vec3 world, Quat rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    // Undoes rotation only, so the length is kept whatever the scale.
    return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    const Vec3 dir = worldPoint - Position();
    // Too close to give a direction: the rotation stays as it is.
    if (Length(dir) > 1e-6f) {
        SetRotation(LookRotation(dir, up));
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Hanging an object below itself or a descendant would close a loop, and walks up the chain
    // would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // Read before relinking, while the old parent still defines them.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    MarkStale();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : vec3::one;
        // World scale 2 below a parent of scale 4 gives 0.5; on an axis where the parent's scale
        // is 0, the world scale itself is stored.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    owner_->OnParentChanged();
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->gameObject().Name() == name) {
            return child;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this object, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

}  // namespace gw
