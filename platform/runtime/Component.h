#pragma once
// The base of every behaviour attached to a scene object.
//
// Rules of use:
// - Override only the callbacks the behaviour needs. The runtime calls them:
//   OnCreate     once, when the object is first active (after the whole template or scene
//                it came with was built, so references set by the builder are in place);
//   OnEnable / OnDisable   whenever the component becomes active-and-enabled or stops being;
//   OnStart      once, before the first OnStep / OnFrame, after every object of the scene
//                was created;
//   OnStep       every physics step (0.02 s of game time), before the physics world steps;
//   OnFrame      every frame;
//   OnTriggerEnter / OnTriggerStay   after a physics step, for volumes that overlap;
//   OnDestroy    when the component or its object is removed (end of the frame).
// - Inactive objects and disabled components get no OnStep, OnFrame or trigger calls.
// - Timed sequences started here belong to this component: they stop when it is destroyed
//   or its object becomes inactive.

#include <cstddef>
#include <cstdint>

#include "platform/runtime/Entity.h"
#include "platform/runtime/Sequence.h"

namespace gw {

class GameObject;
class Transform;
class Runtime;
class Collider;

class Component : public Entity {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enableDelivered_; }
    bool IsDestroying() const { return destroying_; }

    // Runs the sequence at once up to its first wait; returns a handle that can stop it.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // The base versions tell the runtime that this class has no such callback, so its walks
    // stop calling it; an override never calls them.
    virtual void OnStep() { noStep_ = true; }
    virtual void OnFrame() { noFrame_ = true; }
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}

  protected:
    // Between these two the runtime skips this component's OnFrame, for a behaviour with
    // nothing to do each frame until something wakes it (an effect that has finished).
    // Nothing else changes: it stays enabled, steps and hears triggers, and once woken its
    // OnFrame comes in its usual place, from the frame it was woken in if its turn is still
    // to come.
    void SleepFrames();
    void WakeFrames();
    bool FramesAsleep() const { return framesAsleep_; }

  private:
    friend class Runtime;
    friend class GameObject;
    friend class SequenceScheduler;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool awaitingCreate_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableDelivered_ = false;
    bool destroying_ = false;
    bool noStep_ = false;   // set by the base OnStep: the class does not step
    bool noFrame_ = false;  // set by the base OnFrame
    bool framesAsleep_ = false;
    int sequenceCount_ = 0;
    size_t listIndex_ = 0;  // place in the runtime's creation-order list
};

}  // namespace gw
