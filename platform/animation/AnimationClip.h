#pragma once
// Animation content: clips as data and the controller that maps an integer parameter and
// triggers to clips. One controller is shared by every model of a kind (all mobs of a kind
// use the same one), so it is immutable once built and held by shared pointer.
//
// A clip moves "bones": the model's child Transforms, found by name below the animator's
// object. Each bone curve turns the bone about an axis (degrees) and/or offsets its
// position from its rest pose, keyed in seconds of clip time. Events fire at normalised
// clip times (0 = start, 1 = end) and call the handler registered under their name.
//
// Usage:
//   auto controller = std::make_shared<AnimatorController>();
//   controller->name = "mob";
//   controller->clips.push_back(AnimationClip::Looping("walk", 0.8f)
//                                   .AddRotation("legL", vec3::right, swingCurve));
//   controller->clips.push_back(AnimationClip::Once("strike", 0.6f).AddEvent(0.5f, "Attack"));
//   controller->states = {{0, "idle"}, {1, "walk"}, {2, "die", true, false}};
//   controller->triggers = {{"Attack", "strike"}};

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/math/Vector.h"

namespace gw {

struct AnimationEvent {
    float normalizedTime = 0.0f;  // 0..1 of the clip
    std::string function;         // the handler's name, see Animator::AddEventHandler
};

struct BoneCurve {
    std::string bone;  // name of a Transform below the animator's object
    Vec3 axis{1.0f, 0.0f, 0.0f};
    AnimationCurve angle;  // degrees about `axis`, after the rest rotation; empty = none
    AnimationCurve offsetX, offsetY, offsetZ;  // local position offset; empty = none
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    std::vector<AnimationEvent> events;
    std::vector<BoneCurve> bones;

    static AnimationClip Looping(std::string clipName, float seconds);
    static AnimationClip Once(std::string clipName, float seconds);
    AnimationClip& AddEvent(float normalizedTime, std::string function);
    // Degrees about `axis` over clip seconds.
    AnimationClip& AddRotation(std::string bone, Vec3 axis, AnimationCurve degrees);
    // Local position offset over clip seconds; an empty curve leaves that axis alone.
    AnimationClip& AddOffset(std::string bone, AnimationCurve x, AnimationCurve y,
                             AnimationCurve z);
};

// The clip an integer parameter value selects. `interruptsTrigger`: switching to it cuts a
// playing trigger clip short (death); `allowsTriggers`: triggers start clips from it (a
// dead model ignores "Attack").
struct AnimatorStateEntry {
    int value = 0;
    std::string clip;
    bool interruptsTrigger = false;
    bool allowsTriggers = true;
};

// A trigger plays its clip once from the start, then the animator returns to the clip of
// the parameter's state.
struct AnimatorTriggerEntry {
    std::string trigger;
    std::string clip;
};

struct AnimatorController {
    std::string name;  // for messages
    std::string parameter = "AnimState";
    int defaultValue = 0;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorStateEntry> states;
    std::vector<AnimatorTriggerEntry> triggers;

    // Index of a clip by name, or -1.
    int FindClip(const std::string& clipName) const;
    // Empty when the controller is usable; otherwise what is wrong and where, for example
    // "animator 'mob': state 2 names clip 'die', which is not one of its clips".
    std::string Validate() const;
};

}  // namespace gw
