#include "platform/animation/ChainIKConstraint.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/math/PortableMath.h"

namespace gw {

namespace {

// The shortest rotation that turns direction `from` onto direction `to`.
Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    if (Length(a) < 1e-6f || Length(b) < 1e-6f) {
        return IdentityQuat();
    }
    const float d = Dot(a, b);
    if (d > 0.999999f) {
        return IdentityQuat();
    }
    if (d < -0.999999f) {
        // Opposite: any axis at right angles will do.
        Vec3 axis = Cross(vec3::right, a);
        if (Length(axis) < 1e-6f) {
            axis = Cross(vec3::up, a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vec3 c = Cross(a, b);
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat ParentRotation(const Transform& t) {
    return t.Parent() ? t.Parent()->Rotation() : IdentityQuat();
}

// Sets `bone`'s world rotation to `world` and returns the local rotation that gives it.
Quat LocalFor(const Transform& bone, Quat world) {
    return glm::normalize(glm::inverse(ParentRotation(bone)) * world);
}

}  // namespace

void ChainIKConstraint::OnStart() {
    for (Transform* t = &transform(); t; t = t->Parent()) {
        if (Animator* animator = t->gameObject().GetComponent<Animator>()) {
            animator->BindConstraint(*this);
            boundToAnimator_ = true;
            return;
        }
    }
}

void ChainIKConstraint::OnFrame() {
    if (!boundToAnimator_) {
        Solve();
    }
}

Quat ChainIKConstraint::AnimatedLocal(Transform& bone, Saved& saved) {
    const Quat current = bone.LocalRotation();
    // Unchanged since we wrote it: nothing animated the bone, so start again from the pose
    // we were given last time rather than from our own output.
    if (!(saved.valid && current == saved.written)) {
        saved.animated = current;
        saved.valid = true;
    }
    return saved.animated;
}

void ChainIKConstraint::Solve() {
    GameObject* rootObject = root.Get();
    GameObject* tipObject = tip.Get();
    GameObject* targetObject = target.Get();
    GameObject* midObject = mid.Get();
    if (!rootObject || !tipObject || !targetObject) {
        return;
    }
    Transform& r = rootObject->transform();
    Transform& t = tipObject->transform();
    const float w = Clamp01(weight);

    const Quat rootAnimated = AnimatedLocal(r, rootSaved_);
    r.SetLocalRotation(rootAnimated);
    Quat midAnimated = IdentityQuat();
    if (midObject) {
        midAnimated = AnimatedLocal(midObject->transform(), midSaved_);
        midObject->transform().SetLocalRotation(midAnimated);
    }
    if (w <= 0.0f) {
        rootSaved_.written = rootAnimated;
        midSaved_.written = midAnimated;
        return;
    }

    const Vec3 goal = targetObject->transform().Position();
    Quat rootIK = rootAnimated;
    Quat midIK = midAnimated;
    if (midObject) {
        Transform& m = midObject->transform();
        const Vec3 a = r.Position();
        const Vec3 b = m.Position();
        const Vec3 c = t.Position();
        const float lab = Distance(a, b);
        const float lcb = Distance(b, c);
        const float lat =
            std::clamp(Distance(a, goal), std::abs(lab - lcb) + 1e-4f, lab + lcb - 1e-4f);
        // Law of cosines: the elbow angle that makes the root-to-tip distance lat.
        const auto angleBetween = [](Vec3 u, Vec3 v) {
            return Math::Acos(std::clamp(Dot(Normalized(u), Normalized(v)), -1.0f, 1.0f));
        };
        const float cosWanted = (lab * lab + lcb * lcb - lat * lat) / (2.0f * lab * lcb);
        const float wanted = Math::Acos(std::clamp(cosWanted, -1.0f, 1.0f));
        const float current = angleBetween(a - b, c - b);
        Vec3 axis = Cross(a - b, c - b);
        if (Length(axis) < 1e-5f) {
            axis = ParentRotation(r) * bendAxis;  // a straight chain: bend about the hint
        }
        axis = Normalized(axis);
        // Opening the elbow turns the forearm away from the upper arm, about -axis.
        const Quat bend = AngleAxis((current - wanted) * kRadToDeg, -axis);
        m.SetRotation(bend * m.Rotation());
        midIK = m.LocalRotation();
        // Then swing the whole chain from the root so the tip lies on the goal direction.
        const Quat swing = FromToRotation(t.Position() - a, goal - a);
        r.SetRotation(swing * r.Rotation());
        rootIK = r.LocalRotation();
    } else {
        const Vec3 a = r.Position();
        const Quat swing = FromToRotation(t.Position() - a, goal - a);
        rootIK = LocalFor(r, swing * r.Rotation());
    }

    const Quat rootOut = w >= 1.0f ? rootIK : Slerp(rootAnimated, rootIK, w);
    r.SetLocalRotation(rootOut);
    rootSaved_.written = rootOut;
    if (midObject) {
        const Quat midOut = w >= 1.0f ? midIK : Slerp(midAnimated, midIK, w);
        midObject->transform().SetLocalRotation(midOut);
        midSaved_.written = midOut;
    }
}

}  // namespace gw
