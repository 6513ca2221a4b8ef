/*
 * Owns a scene object's components and reports each change of activity, parent or component list
 * to the runtime, which decides what callbacks follow.
 */
#include "platform/runtime/GameObject.h"

#include "platform/runtime/Runtime.h"

namespace gw {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first, newest first, while the object they point at still exists.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    runtime_->RefreshActive(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    // The owner is set and the list holds the component before this call, because it may run
    // OnCreate at once.
    runtime_->OnComponentAttached(ref);
}

void GameObject::OnParentChanged() {
    runtime_->RefreshActive(*this);
}

}  // namespace gw
