/*
 * Gathers one runtime's drawable particle systems and lines into two reused vectors of borrowed
 * pointers, rebuilt from scratch on each Collect.
 */
#include "platform/render/gles3/EffectCollector.h"

#include "platform/animation/LineRenderer.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace gw::gles3 {

void EffectCollector::Collect(const Runtime& runtime) {
    particles_.clear();
    lines_.clear();
    for (ParticleSystem* particles : ParticleSystem::Enabled()) {
        // The enabled list can span several runtimes, so the owner is compared by address.
        if (particles->ParticleCount() > 0 && particles->IsActiveAndEnabled() &&
            &particles->gameObject().runtime() == &runtime) {
            particles_.push_back(particles);
        }
    }
    for (LineRenderer* line : LineRenderer::Enabled()) {
        // A line needs two points to have a segment.
        if (line->PositionCount() >= 2 && line->IsActiveAndEnabled() &&
            &line->gameObject().runtime() == &runtime) {
            lines_.push_back(line);
        }
    }
}

}  // namespace gw::gles3
