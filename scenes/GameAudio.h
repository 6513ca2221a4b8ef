#pragma once
// What the player hears and feels: the sink of the game's sound cues. It makes every
// effect and both background tracks from sounds.json when the game starts, plays the cues
// the rules raise (and the game events that are cues themselves: a level-up, a hit taken,
// the death, the level complete), keeps the lobby's or the battle's track looping, follows
// the sound and music settings at once, and adds the feel of a hit taken and a boss's
// arrival: a camera shake and a vibration.
//
// With the null device (headless, or no sound device) nothing is made or mixed: a cue
// costs a branch. The feel's shake still runs, so a headless run draws (and hashes) the
// same frames a windowed one would.
//
// Usage (the app):
//   GameAudio audio(content.sounds, device, haptics);
//   audio.Start();                       // opens the device, or runs silent with one log line
//   Sounds::SetSink(&audio);
//   each frame: audio.Frame(realSeconds, runtime.ActiveSceneIndex());

#include <array>
#include <string>

#include "core/Sounds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Haptics.h"
#include "platform/audio/Mixer.h"
#include "platform/runtime/Entity.h"
#include "scenes/SoundContent.h"

namespace gw {

class GameAudio final : public SoundSink, public Entity {
  public:
    GameAudio(const SoundContent& content, AudioDevice& device, Haptics& haptics);
    ~GameAudio() override;
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // Makes the sounds and opens the device; a device that will not open is replaced by
    // the null one, with one line in the log. Reads the settings.
    void Start();
    void Play(Sfx sfx) override;
    // Once a frame, after the game's frame: the cooldowns' clock, the track of `scene`.
    void Frame(double realSeconds, int scene);
    // Reads the sound and music settings again (raised by GameSettings on a change).
    void ApplySettings();

    bool Silent() const { return device_->IsNull(); }
    std::string DeviceName() const { return device_->Name(); }
    bool SoundOn() const { return soundOn_; }
    bool MusicOn() const { return musicOn_; }
    Mixer& GetMixer() { return mixer_; }
    // Cues heard since the start (before cooldowns), per cue: for tests and the log.
    int Raised(Sfx sfx) const { return raised_[static_cast<size_t>(sfx)]; }

  private:
    void Feel(const FeelContent& feel);

    const SoundContent& content_;
    AudioDevice* device_;
    Haptics& haptics_;
    NullAudioDevice silent_;
    Mixer mixer_;
    std::array<SoundId, kSfxCount> ids_{};
    std::array<int, kSfxCount> raised_{};
    SoundId lobbyTrack_ = kNoSound;
    SoundId battleTrack_ = kNoSound;
    int scene_ = -1;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool started_ = false;
};

}  // namespace gw
