#include "platform/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/EnabledList.h"
#include "platform/math/PortableMath.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace gw {
namespace {

EnabledList<ParticleSystem>& EnabledEffects() {
    static EnabledList<ParticleSystem> list(1024);
    return list;
}

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    return EnabledEffects().Items();
}

ParticleSystem::~ParticleSystem() {
    EnabledEffects().Remove(this);
}

void ParticleSystem::OnEnable() {
    EnabledEffects().Add(this);
}

void ParticleSystem::OnCreate() {
    // Each effect has its own stream so effects never disturb the game's generators.
    random_.Seed(Id().index * 2654435761u + 1u);
}

void ParticleSystem::OnStart() {
    if (settings.playOnStart) {
        Play();
    }
}

void ParticleSystem::EnsurePool() {
    const size_t size = static_cast<size_t>(std::max(settings.maxParticles, 0));
    if (pool_.size() != size) {
        pool_.resize(size);
        live_ = std::min(live_, size);
    }
}

void ParticleSystem::Play() {
    EnsurePool();
    if (emitting_) {
        return;
    }
    emitting_ = true;
    WakeFrames();
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    if (Seen()) {
        Emit(settings.burstCount);
    }
}

bool ParticleSystem::Seen() const {
    return gameObject().runtime().Drawn();
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) {
        live_ = 0;
    }
}

void ParticleSystem::OnDisable() {
    EnabledEffects().Remove(this);
    // An inactive effect shows nothing; playing it again starts afresh.
    emitting_ = false;
    live_ = 0;
}

void ParticleSystem::OnFrame() {
    Simulate(Time::DeltaTime());
    // Finished with nothing left alive: no frame has anything to do until Play.
    if (!emitting_ && live_ == 0) {
        SleepFrames();
    }
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || pool_.empty()) {
        return;
    }
    const Transform& t = transform();
    const Vec3 origin = t.Position();
    const Quat rotation = t.Rotation();
    const float cosSpread = Math::Cos(Clamp(settings.spreadAngle, 0.0f, 180.0f) * kDegToRad);
    for (int i = 0; i < count && live_ < pool_.size(); ++i) {
        // Uniform direction within the cone about +z.
        const float z = cosSpread + (1.0f - cosSpread) * random_.NextClosed01();
        const float phi = 6.2831853f * random_.NextClosed01();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        float sinPhi = 0.0f;
        float cosPhi = 0.0f;
        Math::SinCos(phi, sinPhi, cosPhi);
        const Vec3 dir = rotation * Vec3(r * cosPhi, r * sinPhi, z);
        Vec3 offset{0.0f};
        if (settings.shapeRadius > 0.0f) {
            offset = Vec3(random_.NextClosed01() * 2 - 1, random_.NextClosed01() * 2 - 1,
                          random_.NextClosed01() * 2 - 1) *
                     settings.shapeRadius;
        }
        Particle& p = pool_[live_++];
        p.position = origin + offset;
        p.velocity = dir * settings.startSpeed;
        p.age = 0.0f;
        p.lifetime = std::max(settings.lifetime, 1e-3f);
        p.size = settings.startSize;
        p.color = settings.startColor;
    }
}

void ParticleSystem::RefreshVisuals() const {
    // A particle emitted since the last step (age 0) keeps the start values Emit gave it;
    // every other one had its age advanced by that step.
    const bool curve = !settings.sizeOverLife.Empty();
    for (size_t i = 0; i < live_; ++i) {
        Particle& p = pool_[i];
        if (p.age <= 0.0f) {
            continue;
        }
        const float u = p.age / p.lifetime;
        const float sizeScale = curve ? settings.sizeOverLife.Evaluate(u) : 1.0f;
        p.size = visualStartSize_ * sizeScale;
        p.color = LerpColor(visualStartColor_, visualEndColor_, u);
    }
    visualsStale_ = false;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    // Where nothing draws, only the emission clock runs: the effect plays and stops on the
    // same frames, with no particles to make or move.
    const bool seen = Seen();
    // Age and move the live ones; a dead particle takes the last live one's place.
    for (size_t i = 0; i < live_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool_[--live_];
            continue;
        }
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    visualStartSize_ = settings.startSize;
    visualStartColor_ = settings.startColor;
    visualEndColor_ = settings.endColor;
    visualsStale_ = live_ > 0;
    if (!emitting_) {
        return;
    }
    float remaining = dt;
    while (remaining > 0.0f && emitting_) {
        const float duration = std::max(settings.duration, 1e-3f);
        const float slice = std::min(remaining, duration - cycleTime_);
        emitDebt_ += settings.rateOverTime * slice;
        const int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(whole);
        if (seen) {
            Emit(whole);
        }
        cycleTime_ += slice;
        remaining -= slice;
        if (cycleTime_ >= duration) {
            if (settings.looping) {
                cycleTime_ = 0.0f;
                if (seen) {
                    Emit(settings.burstCount);
                }
            } else {
                emitting_ = false;
            }
        }
    }
}

}  // namespace gw
