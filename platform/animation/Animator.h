#pragma once
// Plays an AnimatorController on a model: keeps the parameters, picks the clip, advances
// it on game time in OnFrame (Time::DeltaTime() × speed), fires clip events and writes the
// clip's bone curves into the bones' local rotation and position. Chain IK constraints
// bound to this animator are applied right after the pose, so IK always sees this frame's
// animation.
//
// Rules:
// - Setting the controller's parameter (SetInteger("AnimState", v)) switches to the clip
//   of state v at its start, unless that clip already plays; an unknown value keeps the
//   current clip.
// - SetTrigger stays set until a trigger clip consumes it (or ResetTrigger).
// - An event fires once each time the clip's time crosses it, and at most once per frame
//   even when a big frame spans several loops of a short clip. An event at time 0 fires when
//   the clip starts.
// - A non-looping state clip holds its last pose; a trigger clip returns to the state clip.
// - With `poseWhenDrawn`, Advance only notes which clip and time to pose, and the bones are
//   written when the renderer draws (ApplyPendingPoses), when FlushPose() is called, or
//   when the animator is disabled. Whatever was noted is written exactly as Advance would
//   have written it, so the bones read the same afterwards; only reads in between see the
//   older pose. For models whose bones nothing but drawing reads (a crowd's bodies): a
//   headless run then never poses them. An animator with chain IK bound poses at once, as
//   the IK reads the pose.
//
// Usage:
//   static const int kAnimState = Animator::StringToHash("AnimState");
//   animator.SetController(controller);
//   animator.AddEventHandler("Attack", attackEvent, [&attackEvent] { attackEvent.Attack(); });
//   animator.SetInteger(kAnimState, 1);
//   animator.SetTrigger("Attack");

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Transform.h"

namespace gw {

class ChainIKConstraint;

class Animator : public Component {
  public:
    float speed = 1.0f;
    bool poseWhenDrawn = false;

    Animator() = default;
    ~Animator() override;

    static int StringToHash(std::string_view name);

    // Binds the bones and starts the default state's clip. A controller that fails
    // Validate() is refused with an error in the log; returns whether it was taken.
    bool SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    // Parameters back to their defaults, no trigger, the default clip from its start.
    void Rebind();

    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int id) const;

    // Called for every event named `function`; skipped once `owner` is gone.
    void AddEventHandler(std::string function, const Entity& owner, std::function<void()> fn);

    // The clip playing now ("" without a controller).
    const std::string& CurrentClipName() const;
    // Time in the clip / its length; grows past 1 for looping clips (loops played so far).
    float NormalizedTime() const;
    bool InTriggerClip() const { return inTrigger_; }

    // Advances by `deltaSeconds` of clip time (OnFrame does this with the frame time).
    void Advance(float deltaSeconds);

    // Writes a pose Advance left for later (see poseWhenDrawn); nothing when none is waiting.
    void FlushPose();
    bool PosePending() const { return posePending_; }
    // Every waiting pose of the process, as drawing needs them.
    static void ApplyPendingPoses();

    void OnFrame() override;
    void OnDisable() override;

  private:
    friend class ChainIKConstraint;
    struct Parameter {
        int id;
        int intValue;
        float floatValue;
        bool trigger;
    };
    struct BoundBone {
        Handle<GameObject> object;  // below our object; empty when not found
        Vec3 restPosition;
        Quat restRotation;
    };
    struct Handler {
        std::string function;
        EntityId owner;
        std::function<void()> fn;
    };

    Parameter* FindParameter(int id);
    const Parameter* FindParameter(int id) const;
    Parameter& ParameterSlot(int id);
    const AnimatorStateEntry* StateFor(int value) const;
    void Play(int clip, bool trigger);
    void ResetBones(int clip);
    void ApplyPose(int clip, double time);
    // Before the bones of `clip` are written: a waiting pose of that same clip is covered
    // by the write and dropped; one of another clip is written first, as it would have been.
    void SettlePendingBefore(int clip);
    void Link();
    void Unlink();
    void ApplyConstraints();
    void FireEvents(const AnimationClip& clip, double fromNormalized, double toNormalized);
    void Dispatch(const std::string& function);
    void BindConstraint(ChainIKConstraint& constraint);

    std::shared_ptr<const AnimatorController> controller_;
    int parameterId_ = 0;
    std::vector<Parameter> parameters_;
    std::vector<std::vector<BoundBone>> bones_;  // per clip, per bone curve
    std::vector<Handler> handlers_;
    std::vector<Handle<ChainIKConstraint>> constraints_;
    // The controller's names resolved once when it is set, so a frame looks nothing up by
    // name: the clip of each state, and each trigger's parameter id and clip.
    std::vector<int> stateClips_;
    struct BoundTrigger {
        int id;
        int clip;
    };
    std::vector<BoundTrigger> triggers_;
    int clip_ = -1;
    int stateClip_ = -1;
    bool inTrigger_ = false;
    bool justStarted_ = false;
    double time_ = 0.0;  // seconds into the clip
    // The pose waiting to be written, and this animator's links in the process's list of
    // waiting poses (intrusive, so noting a pose never allocates).
    bool posePending_ = false;
    int pendingClip_ = -1;
    double pendingTime_ = 0.0;
    Animator* pendingPrev_ = nullptr;
    Animator* pendingNext_ = nullptr;
};

}  // namespace gw
