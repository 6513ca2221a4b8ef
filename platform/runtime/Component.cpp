/*
 * Passes a component's requests on to the runtime of its owning object, which delivers the
 * callbacks and runs the sequences. The flags kept here record what was asked for, and the runtime
 * reads them. Calls that reach the runtime go through the owner, so the component must be attached
 * first.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace gw {

Component::~Component() {
    if (sequenceCount_ > 0 && owner_) {
        owner_->runtime().sequences().StopAllOf(*this);
    }
}

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before creation only the flag changes, and the runtime reads it after OnCreate; a component
    // being destroyed gets its last OnDisable from the removal code.
    if (!created_ || destroying_) {
        return;
    }
    Runtime& runtime = owner_->runtime();
    if (enabled && owner_->ActiveInHierarchy()) {
        runtime.DeliverEnable(*this);
    } else if (!enabled) {
        runtime.DeliverDisable(*this);
    }
}

void Component::SleepFrames() {
    if (!framesAsleep_) {
        framesAsleep_ = true;
        owner_->runtime().RefreshRunning(*this);
    }
}

void Component::WakeFrames() {
    if (framesAsleep_) {
        framesAsleep_ = false;
        owner_->runtime().RefreshRunning(*this);
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // An inactive object runs no sequences, as it runs no frame callbacks.
    if (!owner_->ActiveInHierarchy() || destroying_) {
        return {};
    }
    return owner_->runtime().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    owner_->runtime().sequences().Stop(handle);
    handle.Reset();
}

void Component::StopAllSequences() {
    owner_->runtime().sequences().StopAllOf(*this);
}

}  // namespace gw
