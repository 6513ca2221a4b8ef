/*
 * Builds animation clips through chained calls and checks a finished controller before use. The
 * builders store what they are given without testing it; Validate later finds bad lengths, event
 * times, names and references. States and triggers refer to clips by name, and FindClip resolves
 * those names.
 */
#include "platform/animation/AnimationClip.h"

#include <set>

namespace gw {

AnimationClip AnimationClip::Looping(std::string clipName, float seconds) {
    AnimationClip clip;
    clip.name = std::move(clipName);
    clip.length = seconds;
    clip.loop = true;
    return clip;
}

AnimationClip AnimationClip::Once(std::string clipName, float seconds) {
    // Shares Looping's set-up, so the two kinds differ in the loop flag alone.
    AnimationClip clip = Looping(std::move(clipName), seconds);
    clip.loop = false;
    return clip;
}

// Events are kept in the order they were added, not sorted by time. Like the other builders it
// returns the clip itself, so calls can be chained.
AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string function) {
    events.push_back({normalizedTime, std::move(function)});
    return *this;
}

AnimationClip& AnimationClip::AddRotation(std::string bone, Vec3 axis, AnimationCurve degrees) {
    // Every call appends its own entry, even for a bone that already has one. The offset curves
    // stay empty, which means no offset.
    BoneCurve& curve = bones.emplace_back();
    curve.bone = std::move(bone);
    curve.axis = axis;
    curve.angle = std::move(degrees);
    return *this;
}

AnimationClip& AnimationClip::AddOffset(std::string bone, AnimationCurve x, AnimationCurve y,
                                        AnimationCurve z) {
    // The angle curve stays empty, so this entry moves the bone without turning it.
    BoneCurve& curve = bones.emplace_back();
    curve.bone = std::move(bone);
    curve.offsetX = std::move(x);
    curve.offsetY = std::move(y);
    curve.offsetZ = std::move(z);
    return *this;
}

// Returns the first match; Validate rejects duplicate names, so in a valid controller it is the
// only one.
int AnimatorController::FindClip(const std::string& clipName) const {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == clipName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Stops at the first problem and returns it. Clips are checked before the states and triggers that
// refer to them.
std::string AnimatorController::Validate() const {
    const std::string where = "animator '" + name + "': ";
    std::set<std::string> names;
    for (const AnimationClip& clip : clips) {
        if (clip.name.empty()) {
            return where + "a clip has no name";
        }
        // insert reports false in second when the name is already in the set.
        if (!names.insert(clip.name).second) {
            return where + "clip '" + clip.name + "' is listed twice";
        }
        // Written as a negated test so that NaN, which fails every comparison, is rejected too.
        if (!(clip.length > 0.0f)) {
            return where + "clip '" + clip.name + "' has length " + std::to_string(clip.length) +
                   ", expected more than 0 seconds";
        }
        for (const AnimationEvent& e : clip.events) {
            // Both ends are allowed, and NaN is rejected as above.
            if (!(e.normalizedTime >= 0.0f && e.normalizedTime <= 1.0f)) {
                return where + "clip '" + clip.name + "' event '" + e.function + "' is at " +
                       std::to_string(e.normalizedTime) + ", expected a normalised time in 0..1";
            }
            if (e.function.empty()) {
                return where + "clip '" + clip.name + "' has an event with no function name";
            }
        }
        for (const BoneCurve& b : clip.bones) {
            if (b.bone.empty()) {
                return where + "clip '" + clip.name + "' has a bone curve with no bone name";
            }
        }
    }
    std::set<int> values;
    for (const AnimatorStateEntry& s : states) {
        if (FindClip(s.clip) < 0) {
            return where + "state " + std::to_string(s.value) + " names clip '" + s.clip +
                   "', which is not one of its clips";
        }
        // Two entries for one value would leave it unclear which clip that value selects.
        if (!values.insert(s.value).second) {
            return where + "state " + std::to_string(s.value) + " is listed twice";
        }
    }
    for (const AnimatorTriggerEntry& t : triggers) {
        if (FindClip(t.clip) < 0) {
            return where + "trigger '" + t.trigger + "' names clip '" + t.clip +
                   "', which is not one of its clips";
        }
    }
    // A controller without states passes, whatever its default value is.
    if (!states.empty() && !values.contains(defaultValue)) {
        return where + "the default value " + std::to_string(defaultValue) + " has no state";
    }
    return {};
}

}  // namespace gw
