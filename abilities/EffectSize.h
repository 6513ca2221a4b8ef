#pragma once
// The sizes of a particle effect as its content set them, so an ability can draw the
// effect at a level's scale (and the size modifier's) again and again without drift:
// particles live in world space and do not follow their object's scale.
//
// Usage:
//   EffectSize base = EffectSize::Of(blast);   // at set-up
//   base.Apply(blast, 1.36f);                  // whenever the scale changes

#include "platform/animation/ParticleSystem.h"

namespace gw {

struct EffectSize {
    float startSize = 0.0f;
    float shapeRadius = 0.0f;
    float startSpeed = 0.0f;

    static EffectSize Of(const ParticleSystem& effect) {
        return {effect.settings.startSize, effect.settings.shapeRadius, effect.settings.startSpeed};
    }
    void Apply(ParticleSystem& effect, float scale) const {
        effect.settings.startSize = startSize * scale;
        effect.settings.shapeRadius = shapeRadius * scale;
        effect.settings.startSpeed = startSpeed * scale;
    }
};

}  // namespace gw
