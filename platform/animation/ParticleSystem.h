#pragma once
// A particle effect: one emitter with a fixed pool of `maxParticles`, made when the effect
// first plays (or its size changes), so playing never allocates. Simulated in OnFrame on
// game time, in world space (particles stay where they were emitted when the emitter
// moves); the renderer draws Particles().
//
// Emission: `rateOverTime` particles per second while emitting, plus `burstCount` at the
// start of each cycle of `duration` seconds. A looping effect emits until Stop(); a
// non-looping one stops emitting after `duration`. Particles leave the emitter's position
// (within `shapeRadius`) in a cone of `spreadAngle` degrees about the emitter's forward
// (+z) at `startSpeed`, live `lifetime` seconds, fall with `gravity`, and take their size
// (startSize × sizeOverLife) and colour (startColor to endColor) from their normalised age.
// Size and colour are only for drawing, so they are worked out when Particles() is read,
// from the age the last Simulate left and the sizes and colours in force at that step: an
// effect nobody draws (headless) never evaluates its curve. In a runtime that is never
// drawn (Runtime::Drawn) no particle is made at all; the emission clock still runs, so
// IsPlaying() changes on the same frames.
//
// Usage:
//   auto& fx = go.AddComponent<ParticleSystem>();
//   fx.settings.burstCount = 30; fx.settings.rateOverTime = 0; fx.settings.looping = false;
//   fx.Play();

#include <cstdint>
#include <span>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Random.h"

namespace gw {

struct ParticleSettings {
    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnStart = false;
    float rateOverTime = 10.0f;
    int burstCount = 0;
    int maxParticles = 100;
    float lifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.2f;
    AnimationCurve sizeOverLife;  // multiplier over normalised age; empty = 1
    Color startColor = Color::White();
    Color endColor = Color::White();
    float spreadAngle = 25.0f;  // half-angle of the cone, degrees
    float shapeRadius = 0.0f;
    Vec3 gravity{0.0f};
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.0f;
    Color color;
};

class ParticleSystem : public Component {
  public:
    ParticleSettings settings;

    // Starts emitting from the start of a cycle; nothing when already emitting.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { live_ = 0; }
    // Emitting (between Play and Stop, or the end of a non-looping effect).
    bool IsPlaying() const { return emitting_; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return emitting_ || live_ > 0; }

    // The live particles with their size and colour as of the last Simulate.
    std::span<const Particle> Particles() const {
        if (visualsStale_) {
            RefreshVisuals();
        }
        return {pool_.data(), live_};
    }
    size_t ParticleCount() const { return live_; }

    // Advances the effect by `dt` seconds (OnFrame does this with the frame time).
    void Simulate(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    ~ParticleSystem() override;

    // Every enabled effect of every runtime, in the order they were enabled: what a renderer
    // walks each frame instead of the object tree.
    static const std::vector<ParticleSystem*>& Enabled();

  private:
    void EnsurePool();
    bool Seen() const;
    void Emit(int count);
    void RefreshVisuals() const;

    // Mutable: the drawing values are filled in lazily by the const Particles().
    mutable std::vector<Particle> pool_;
    size_t live_ = 0;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles owed by the rate
    RandomStream random_;
    // What the last Simulate's ageing used, so a later change of settings (an ability
    // growing its effect) shows from the next step on, as it did when computed eagerly.
    float visualStartSize_ = 0.0f;
    Color visualStartColor_;
    Color visualEndColor_;
    mutable bool visualsStale_ = false;
};

}  // namespace gw
