#pragma once
// The game's sounds as the rules raise them: one cue per thing that happens, played
// through whatever sink the app installed (the mixer and the feel of a hit, or nothing
// in a test). Rule code names the cue where the rule happens and knows nothing of audio.
//
// Usage:
//   Sounds::Play(Sfx::Coin);                        // in Money::Collect
//   Sounds::Play(HitSound(typeDamage));             // in Enemy::TakeDamage
//   Sounds::SetSink(&gameAudio);                    // the app, once

#include <cstddef>

#include "core/GameEnums.h"

namespace gw {

enum class Sfx {
    PistolShot = 0,
    BuddyShot,
    ShotgunShot,
    CrossbowShot,
    Hit,
    CriticalHit,
    Burn,
    EnemyDeath,
    Coin,
    Chest,
    LevelUp,
    CardPick,
    BossWarning,
    PlayerHurt,
    ShieldBreak,
    Death,
    LevelComplete,
    ButtonPress,
};
inline constexpr size_t kSfxCount = static_cast<size_t>(Sfx::ButtonPress) + 1;

// The cue's name in content ("pistolShot", "coin" ...).
const char* SfxName(Sfx sfx);

// The cue of a hit of `type`: a plain hit, a critical one, a burn's tick.
constexpr Sfx HitSound(TypeDamage type) {
    switch (type) {
        case TypeDamage::Critical:
            return Sfx::CriticalHit;
        case TypeDamage::Fire:
            return Sfx::Burn;
        case TypeDamage::Default:
            break;
    }
    return Sfx::Hit;
}

class SoundSink {
  public:
    virtual ~SoundSink() = default;
    virtual void Play(Sfx sfx) = 0;
};

class Sounds {
  public:
    Sounds() = delete;
    static void Play(Sfx sfx) {
        if (sink_) {
            sink_->Play(sfx);
        }
    }
    // For a cue that depends on how the rule came out (a shield broken by this hit).
    static void PlayWhen(bool happened, Sfx sfx) {
        if (happened) {
            Play(sfx);
        }
    }
    // Null plays nothing. The sink must outlive its installation.
    static void SetSink(SoundSink* sink) { sink_ = sink; }
    static SoundSink* Sink() { return sink_; }

  private:
    static inline SoundSink* sink_ = nullptr;
};

}  // namespace gw
