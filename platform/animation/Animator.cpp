/*
 * Turns parameter values and triggers into a playing clip, bone poses and event calls.
 * SetController resolves names to clip indices and bone handles once, and Advance then works from
 * those each frame: it picks the clip, moves the time, writes or notes the pose, solves the
 * constraints and fires the events. Play sets clip_, time_ and justStarted_ together, and the
 * event code watches them to notice a handler that switched clips. Poses left for later wait in
 * one process-wide list; ResetBones and Advance settle a waiting pose before they write bones, so
 * the result matches posing at once.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/ChainIKConstraint.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace gw {

namespace {

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins when names repeat. The root's own name is not tested.
Transform* FindDescendant(Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        if (child->gameObject().Name() == name) {
            return child;
        }
        if (Transform* found = FindDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The animators of the process with a pose waiting, most recently noted first.
Animator* g_pendingHead = nullptr;

}  // namespace

// The waiting list holds raw pointers, so a dying animator must leave it. Its noted pose is
// dropped, not written.
Animator::~Animator() {
    Unlink();
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so ids may be computed once and kept.
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast matters for bytes above 127: where char is signed they would be sign-extended
        // and hash differently from platform to platform.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Both refusals return before anything is changed, so the previous controller keeps playing.
bool Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) {
        Log::Error("animator on '" + gameObject().Name() + "': no controller given");
        return false;
    }
    if (std::string error = controller->Validate(); !error.empty()) {
        Log::Error(error + " (on '" + gameObject().Name() + "')");
        return false;
    }
    // Must run while clip_ and bones_ still belong to the old controller. It puts the bones back
    // at rest, so the rest poses recorded below are not taken from the middle of an animation.
    ResetBones(clip_);
    controller_ = std::move(controller);
    parameterId_ = StringToHash(controller_->parameter);
    // Kept parallel to the controller's states: Advance indexes it by a state's position in that
    // list.
    stateClips_.clear();
    for (const AnimatorStateEntry& state : controller_->states) {
        stateClips_.push_back(controller_->FindClip(state.clip));
    }
    triggers_.clear();
    for (const AnimatorTriggerEntry& t : controller_->triggers) {
        triggers_.push_back({StringToHash(t.trigger), controller_->FindClip(t.clip)});
    }
    bones_.clear();
    for (const AnimationClip& clip : controller_->clips) {
        std::vector<BoundBone>& bound = bones_.emplace_back();
        for (const BoneCurve& curve : clip.bones) {
            Transform* t = FindDescendant(transform(), curve.bone);
            if (!t) {
                Log::Warning("animator '" + controller_->name + "' clip '" + clip.name +
                             "': no bone named '" + curve.bone + "' below '" + gameObject().Name() +
                             "'");
                // An empty entry keeps this list in step with clip.bones, since ApplyPose uses one
                // index for both; it skips entries without an object.
                bound.push_back({Handle<GameObject>(), vec3::zero, IdentityQuat()});
                continue;
            }
            bound.push_back(
                {Handle<GameObject>(t->gameObject()), t->LocalPosition(), t->LocalRotation()});
        }
    }
    // The old index means nothing in the new bones_. With -1, the Play inside Rebind has no bones
    // to reset.
    clip_ = -1;
    Rebind();
    return true;
}

// Slots are cleared, not removed. SetController ends here too, so parameter values set before it
// are lost.
void Animator::Rebind() {
    for (Parameter& p : parameters_) {
        p.intValue = 0;
        p.floatValue = 0.0f;
        p.trigger = false;
    }
    if (!controller_) {
        return;
    }
    ParameterSlot(parameterId_).intValue = controller_->defaultValue;
    const AnimatorStateEntry* state = StateFor(controller_->defaultValue);
    // Without a state for the default value the first clip plays; without clips the index is -1
    // and Advance only runs the constraints.
    stateClip_ = state ? controller_->FindClip(state->clip) : (controller_->clips.empty() ? -1 : 0);
    Play(stateClip_, false);
}

Animator::Parameter* Animator::FindParameter(int id) {
    for (Parameter& p : parameters_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(int id) const {
    for (const Parameter& p : parameters_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

// Creates the slot on first use. The reference points into a vector, so it holds only until
// another parameter is added.
Animator::Parameter& Animator::ParameterSlot(int id) {
    if (Parameter* p = FindParameter(id)) {
        return *p;
    }
    return parameters_.emplace_back(Parameter{id, 0, 0.0f, false});
}

void Animator::SetInteger(int id, int value) {
    ParameterSlot(id).intValue = value;
}
int Animator::GetInteger(int id) const {
    const Parameter* p = FindParameter(id);
    return p ? p->intValue : 0;
}
void Animator::SetFloat(int id, float value) {
    ParameterSlot(id).floatValue = value;
}
float Animator::GetFloat(int id) const {
    const Parameter* p = FindParameter(id);
    return p ? p->floatValue : 0.0f;
}
void Animator::SetTrigger(int id) {
    ParameterSlot(id).trigger = true;
}
void Animator::ResetTrigger(int id) {
    if (Parameter* p = FindParameter(id)) {
        p->trigger = false;
    }
}
bool Animator::IsTriggerSet(int id) const {
    const Parameter* p = FindParameter(id);
    return p && p->trigger;
}

void Animator::AddEventHandler(std::string function, const Entity& owner,
                               std::function<void()> fn) {
    handlers_.push_back({std::move(function), owner.Id(), std::move(fn)});
}

// Returns a reference, so the "no clip" case needs a string that outlives the call.
const std::string& Animator::CurrentClipName() const {
    static const std::string kNone;
    return controller_ && clip_ >= 0 ? controller_->clips[static_cast<size_t>(clip_)].name : kNone;
}

float Animator::NormalizedTime() const {
    if (!controller_ || clip_ < 0) {
        return 0.0f;
    }
    return static_cast<float>(time_ / controller_->clips[static_cast<size_t>(clip_)].length);
}

// The first state with the value wins. Reads controller_ unchecked, so callers must have one.
const AnimatorStateEntry* Animator::StateFor(int value) const {
    for (const AnimatorStateEntry& s : controller_->states) {
        if (s.value == value) {
            return &s;
        }
    }
    return nullptr;
}

// Settles the waiting pose even when the index is out of range, as with -1; only the reset itself
// is skipped then.
void Animator::ResetBones(int clip) {
    SettlePendingBefore(clip);
    if (clip < 0 || static_cast<size_t>(clip) >= bones_.size()) {
        return;
    }
    for (const BoundBone& b : bones_[static_cast<size_t>(clip)]) {
        if (GameObject* go = b.object.Get()) {
            go->transform().SetLocalPosition(b.restPosition);
            go->transform().SetLocalRotation(b.restRotation);
        }
    }
}

// Also restarts a clip that already plays: the time returns to 0 but the bones are left, since the
// next pose of the same clip writes the same ones.
void Animator::Play(int clip, bool trigger) {
    if (clip != clip_) {
        ResetBones(clip_);  // bones the new clip leaves alone go back to rest
    }
    clip_ = clip;
    inTrigger_ = trigger;
    justStarted_ = true;
    time_ = 0.0;
}

void Animator::OnFrame() {
    Advance(Time::DeltaTime() * speed);
}

void Animator::Advance(float deltaSeconds) {
    if (!controller_ || clip_ < 0) {
        ApplyConstraints();
        return;
    }
    // Parameter changes take effect here, once per frame, so the order in which the game
    // set them within the frame does not matter.
    const AnimatorStateEntry* state = StateFor(GetInteger(parameterId_));
    if (state) {
        const int wanted = stateClips_[static_cast<size_t>(state - controller_->states.data())];
        // Compared with stateClip_, not clip_, so a change made during a trigger clip is
        // remembered and plays once that clip ends, unless the state interrupts it now.
        if (wanted != stateClip_) {
            stateClip_ = wanted;
            if (!inTrigger_ || state->interruptsTrigger) {
                Play(wanted, false);
            }
        }
    }
    if (!state || state->allowsTriggers) {
        // One trigger is consumed per frame, the first in controller order. Others stay set for
        // later frames, as do triggers raised in a state that does not allow them.
        for (const BoundTrigger& t : triggers_) {
            Parameter* p = FindParameter(t.id);
            if (p && p->trigger) {
                p->trigger = false;
                Play(t.clip, true);
                break;
            }
        }
    }

    const AnimationClip& clip = controller_->clips[static_cast<size_t>(clip_)];
    const double length = clip.length;
    // Just started: the interval includes time 0, so an event at the very start fires.
    const double from = justStarted_ ? -1e-9 : time_ / length;
    justStarted_ = false;
    // A negative step, say from a negative speed, counts as 0: clips never run backwards.
    double next = time_ + std::max(0.0f, deltaSeconds);
    if (!clip.loop) {
        next = std::min(next, length);
    }
    time_ = next;
    // A bound constraint forces immediate posing even while it is disabled, since only destroyed
    // ones leave the list.
    if (poseWhenDrawn && constraints_.empty()) {
        // Already in the list for this clip, so only the time moves on; skipped poses need no
        // writing because each pose is computed from rest.
        if (posePending_ && pendingClip_ == clip_) {
            pendingTime_ = time_;
        } else {
            SettlePendingBefore(clip_);
            pendingClip_ = clip_;
            pendingTime_ = time_;
            Link();
        }
    } else {
        SettlePendingBefore(clip_);
        ApplyPose(clip_, time_);
    }
    ApplyConstraints();

    const int playing = clip_;
    FireEvents(clip, from, time_ / length);
    // A handler that started a clip, even this same one again, wins; without the first two tests
    // the state clip would replace it here.
    if (clip_ == playing && !justStarted_ && inTrigger_ && !clip.loop && time_ >= length) {
        Play(stateClip_, false);  // its first frame (and any event at 0) comes next frame
    }
}

// Times are in clip lengths. Events fire in list order, which need not be time order.
void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    const int playing = clip_;
    for (const AnimationEvent& e : clip.events) {
        const double at = e.normalizedTime;
        bool crossed;
        if (clip.loop) {
            // Crossings of at + k (k >= 0) in (from, to]; however many, the event fires once.
            const double k1 = std::floor(to - at);
            // From 0.9 to 1.3 with an event at 0.25, k1 is 1 and k0 is 0, so it fires. The floor
            // of -1 matters on the first frame: an event at 1 would otherwise get k0 = -2 against
            // k1 = -1 and fire at once.
            const double k0 = std::max(std::floor(from - at), -1.0);
            crossed = k1 > k0;
        } else {
            // Open below and closed above, so an event exactly on a frame boundary fires in one
            // frame, not two. Once time is held at the end, from equals to and nothing fires
            // again.
            crossed = from < at && at <= to;
        }
        if (crossed) {
            Dispatch(e.function);
            // justStarted_ catches a restart of the same clip, which leaves the index unchanged.
            if (clip_ != playing || justStarted_) {
                return;  // a handler switched clips: the rest of this clip's events are moot
            }
        }
    }
}

void Animator::Dispatch(const std::string& function) {
    // Index loop: a handler may register another handler.
    for (size_t i = 0; i < handlers_.size(); ++i) {
        // The owner is looked up before each call because an earlier handler may have destroyed
        // it.
        if (handlers_[i].function == function && Entity::Find(handlers_[i].owner)) {
            handlers_[i].fn();
        }
    }
}

void Animator::ApplyPose(int clipIndex, double time) {
    const AnimationClip& clip = controller_->clips[static_cast<size_t>(clipIndex)];
    // Looping time keeps growing and is wrapped only here: 2.5 s into a 2 s clip samples at 0.5 s.
    const float t = clip.loop
                        ? static_cast<float>(std::fmod(time, static_cast<double>(clip.length)))
                        : static_cast<float>(time);
    const std::vector<BoundBone>& bound = bones_[static_cast<size_t>(clipIndex)];
    for (size_t i = 0; i < clip.bones.size(); ++i) {
        GameObject* go = bound[i].object.Get();
        if (!go) {
            continue;
        }
        const BoneCurve& curve = clip.bones[i];
        Transform& bone = go->transform();
        if (!curve.angle.Empty()) {
            // Built on the rest rotation, not the current one, so repeated poses do not
            // accumulate.
            bone.SetLocalRotation(bound[i].restRotation *
                                  AngleAxis(curve.angle.Evaluate(t), curve.axis));
        }
        if (!curve.offsetX.Empty() || !curve.offsetY.Empty() || !curve.offsetZ.Empty()) {
            bone.SetLocalPosition(bound[i].restPosition + Vec3(curve.offsetX.Evaluate(t),
                                                               curve.offsetY.Evaluate(t),
                                                               curve.offsetZ.Evaluate(t)));
        }
    }
}

void Animator::SettlePendingBefore(int clip) {
    if (!posePending_) {
        return;
    }
    // A write of the same clip's bones covers every value the waiting pose would write (a
    // pose writes a subset of what a reset does, and the same set as another pose of it).
    if (pendingClip_ == clip) {
        Unlink();
    } else {
        FlushPose();
    }
}

void Animator::FlushPose() {
    if (!posePending_) {
        return;
    }
    // Leaves the list before the checks below, so ApplyPendingPoses moves on even when there is
    // nothing to write.
    Unlink();
    if (controller_ && pendingClip_ >= 0 && static_cast<size_t>(pendingClip_) < bones_.size()) {
        ApplyPose(pendingClip_, pendingTime_);
    }
}

// Each flush takes the head off the list, which is what ends the loop.
void Animator::ApplyPendingPoses() {
    while (g_pendingHead) {
        g_pendingHead->FlushPose();
    }
}

void Animator::OnDisable() {
    // A stopped animator leaves its model in the last pose it played.
    FlushPose();
}

// Only for an animator not yet in the list; linking twice would overwrite its neighbours' links.
void Animator::Link() {
    posePending_ = true;
    pendingPrev_ = nullptr;
    pendingNext_ = g_pendingHead;
    if (g_pendingHead) {
        g_pendingHead->pendingPrev_ = this;
    }
    g_pendingHead = this;
}

// Drops the waiting pose without writing it. Does nothing when none waits, so the destructor can
// call it freely. An animator with no predecessor is the head, so the head moves on instead.
void Animator::Unlink() {
    if (!posePending_) {
        return;
    }
    posePending_ = false;
    (pendingPrev_ ? pendingPrev_->pendingNext_ : g_pendingHead) = pendingNext_;
    if (pendingNext_) {
        pendingNext_->pendingPrev_ = pendingPrev_;
    }
    pendingPrev_ = nullptr;
    pendingNext_ = nullptr;
}

void Animator::BindConstraint(ChainIKConstraint& constraint) {
    FlushPose();  // the IK reads the pose from now on
    // Constraints are solved in the order they were bound, which matters when two chains share
    // bones.
    constraints_.emplace_back(constraint);
}

void Animator::ApplyConstraints() {
    // Removing dead handles first is what lets the loop use Get() without a null check.
    std::erase_if(constraints_, [](const Handle<ChainIKConstraint>& h) { return !h; });
    for (const Handle<ChainIKConstraint>& h : constraints_) {
        ChainIKConstraint* c = h.Get();
        if (c->IsActiveAndEnabled()) {
            c->Solve();
        }
    }
}

}  // namespace gw
