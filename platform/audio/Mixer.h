#pragma once
// The game's mixer: a fixed set of voices playing sounds made at start, on two buses
// (effects and music), mixed into the audio device's buffer. Nothing allocates once the
// sounds are added: voices, the request queue and the mixing buffers are fixed arrays.
//
// Threads: sounds are added before a device starts pulling (set-up); Play, PlayMusic,
// Advance and the bus settings are called from the game's thread; Render from the
// device's. Requests cross over through a single-producer, single-consumer queue.
//
// Keeping a crowd of hits from turning into noise:
// - a per-sound cooldown: a sound starts again only `cooldown` seconds of game time after
//   its last start (the app advances that clock once a frame); a cooldown of 0 still lets
//   at most `maxVoices` starts through in one frame;
// - a per-sound voice limit: a start beyond `maxVoices` of the same sound takes over the
//   oldest of them, so the newest hit is heard;
// - the voice limit kMaxVoices: beyond it the oldest voice of any sound is taken over.
//
// Usage:
//   Mixer mixer;
//   SoundId coin = mixer.AddSound(Synthesize(coinParams, kAudioSampleRate), {0.8f, 0.04f, 3});
//   SoundId tune = mixer.AddSound(RenderMusic(track, kAudioSampleRate), musicRules);
//   device.Open(mixer, &error);     // the device's thread calls mixer.Render(...)
//   mixer.PlayMusic(tune);
//   each frame: mixer.Advance(dt); mixer.Play(coin);

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/audio/Synth.h"

namespace gw {

enum class AudioBus { Effects = 0, Music = 1 };
inline constexpr int kAudioBusCount = 2;

using SoundId = int;
inline constexpr SoundId kNoSound = -1;

struct SoundRules {
    float gain = 1.0f;
    float cooldown = 0.05f;  // seconds of game time between two starts
    int maxVoices = 4;       // of this sound at once
    AudioBus bus = AudioBus::Effects;
};

class Mixer {
  public:
    static constexpr int kMaxVoices = 32;
    static constexpr int kQueueSize = 256;

    explicit Mixer(int sampleRate = kAudioSampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const { return sampleRate_; }

    // Set-up: before a device plays the mixer.
    SoundId AddSound(std::vector<float> samples, const SoundRules& rules);
    int SoundCount() const { return static_cast<int>(sounds_.size()); }
    const std::vector<float>& Samples(SoundId id) const;
    const SoundRules& Rules(SoundId id) const;

    // Game thread.
    // Moves the cooldowns' clock on by one frame of `seconds`.
    void Advance(double seconds);
    // Asks for `id` to start; false when its cooldown or this frame's share of it holds
    // it back, the id is unknown, or the queue is full.
    bool Play(SoundId id);
    // Loops `id` from its start on the music bus; kNoSound stops the music.
    void PlayMusic(SoundId id);
    SoundId Music() const { return music_; }
    void SetBusGain(AudioBus bus, float gain);
    void SetBusMuted(AudioBus bus, bool muted);
    bool BusMuted(AudioBus bus) const;

    // Device thread: `frames` frames of `channels` interleaved floats, in -1 .. 1.
    void Render(float* out, int frames, int channels);
    // Voices sounding after the last Render (the music not counted).
    int ActiveVoices() const { return active_.load(std::memory_order_relaxed); }
    // Starts that took over a sounding voice, since the mixer was made.
    int64_t Stolen() const { return stolen_.load(std::memory_order_relaxed); }
    // Frames the device has pulled, since the mixer was made.
    int64_t RenderedFrames() const { return rendered_.load(std::memory_order_relaxed); }

  private:
    struct Sound {
        std::vector<float> samples;
        SoundRules rules;
    };
    struct Voice {
        SoundId sound = kNoSound;
        uint32_t position = 0;
        uint64_t started = 0;  // order of starts, to find the oldest
    };
    enum class Request : uint8_t { Start, Music };
    struct Command {
        Request request = Request::Start;
        SoundId sound = kNoSound;
    };
    static constexpr int kChunk = 256;

    bool Push(Command command);
    void Drain();
    void Start(SoundId id);
    float BusTarget(AudioBus bus) const;

    int sampleRate_;
    std::vector<Sound> sounds_;
    // Game thread.
    std::vector<double> lastStart_;
    std::vector<int> startsThisFrame_;
    double now_ = 0.0;
    SoundId music_ = kNoSound;
    // The queue: written by the game thread at head_, read by the device's at tail_.
    std::array<Command, kQueueSize> queue_{};
    std::atomic<uint32_t> head_{0};
    std::atomic<uint32_t> tail_{0};
    std::array<std::atomic<float>, kAudioBusCount> busGain_{};
    std::array<std::atomic<bool>, kAudioBusCount> busMuted_{};
    // Device thread.
    std::array<Voice, kMaxVoices> voices_{};
    SoundId musicPlaying_ = kNoSound;
    uint32_t musicPosition_ = 0;
    uint64_t starts_ = 0;
    std::array<float, kAudioBusCount> appliedGain_{};
    std::array<std::array<float, kChunk>, kAudioBusCount> buses_{};
    std::atomic<int> active_{0};
    std::atomic<int64_t> stolen_{0};
    std::atomic<int64_t> rendered_{0};
};

}  // namespace gw
