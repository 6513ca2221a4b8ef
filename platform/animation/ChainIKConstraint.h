#pragma once
// Bends a chain of two or three Transforms (root, optional mid, tip) so the tip reaches a
// target, blended with the animated pose by `weight` (0 = pure animation, 1 = reaches the
// target). Three bones use the analytic two-bone solution, bending in the plane the chain
// is already bent in (or about `bendAxis`, in the root's parent space, when the chain is
// straight); two bones turn the root so the tip points at the target (a look-at, used for
// the head). An out-of-reach target makes the chain point straight at it.
//
// It runs right after the Animator found on its object or an ancestor, so it sees this
// frame's animation; without an animator it runs in its own OnFrame. Either way the
// animated pose it starts from is kept apart from what it wrote, so weights below 1 do not
// creep towards the target frame by frame.
//
// Usage:
//   auto& ik = arm.AddComponent<ChainIKConstraint>();
//   ik.root = shoulder; ik.mid = elbow; ik.tip = hand; ik.target = handTarget;
//   ik.weight = 1.0f;

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class Animator;

class ChainIKConstraint : public Component {
  public:
    Handle<GameObject> root;
    Handle<GameObject> mid;  // empty for a two-bone (look-at) chain
    Handle<GameObject> tip;
    Handle<GameObject> target;
    float weight = 1.0f;
    Vec3 bendAxis{1.0f, 0.0f, 0.0f};

    void SetWeight(float w) { weight = Clamp01(w); }
    float Weight() const { return weight; }

    // Blends the chain towards the target now (the animator or OnFrame calls it).
    void Solve();

    void OnStart() override;
    void OnFrame() override;

  private:
    struct Saved {
        Quat animated = IdentityQuat();
        Quat written = IdentityQuat();
        bool valid = false;
    };
    Quat AnimatedLocal(Transform& bone, Saved& saved);
    bool boundToAnimator_ = false;
    Saved rootSaved_;
    Saved midSaved_;
};

}  // namespace gw
