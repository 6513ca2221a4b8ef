#include "platform/render/gles3/EffectCollector.h"

#include "platform/animation/LineRenderer.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace gw::gles3 {

void EffectCollector::Collect(const Runtime& runtime) {
    particles_.clear();
    lines_.clear();
    runtime.RootObjects(roots_);
    for (const GameObject* root : roots_) {
        Visit(*root);
    }
}

void EffectCollector::Visit(const GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* particles = dynamic_cast<ParticleSystem*>(component.get())) {
            if (particles->ParticleCount() > 0) {
                particles_.push_back(particles);
            }
        } else if (auto* line = dynamic_cast<LineRenderer*>(component.get())) {
            if (line->PositionCount() >= 2) {
                lines_.push_back(line);
            }
        }
    }
    for (const Transform* child : object.transform().Children()) {
        Visit(child->gameObject());
    }
}

}  // namespace gw::gles3
