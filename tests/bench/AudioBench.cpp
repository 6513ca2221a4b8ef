// The mixer's cost: what share of one core the device's thread spends mixing, for a busy
// battle's 32 voices plus the music. `core_percent` is the CPU time of a block over the
// block's duration, in percent (our budget is under 2 %).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

namespace gw {
namespace {

constexpr int kBlock = 512;  // frames per device callback, as the SDL device asks

void Fill(Mixer& mixer, std::vector<SoundId>& voices, SoundId& music) {
    SynthParams shot;
    shot.wave = WaveShape::Square;
    shot.sustain = 1.0f;
    shot.decay = 1.0f;
    shot.frequency = 440.0f;
    shot.slide = -1.0f;
    shot.volume = 0.05f;
    for (int i = 0; i < Mixer::kMaxVoices; ++i) {
        shot.seed = static_cast<uint32_t>(i + 1);
        shot.frequency = 200.0f + 20.0f * static_cast<float>(i);
        voices.push_back(mixer.AddSound(Synthesize(shot, kAudioSampleRate), {1.0f, 0.0f, 1}));
    }
    SoundRules musicRules;
    musicRules.bus = AudioBus::Music;
    shot.sustain = 4.0f;
    music = mixer.AddSound(Synthesize(shot, kAudioSampleRate), musicRules);
}

void BM_MixThirtyTwoVoices(benchmark::State& state) {
    Mixer mixer;
    std::vector<SoundId> voices;
    SoundId music = kNoSound;
    Fill(mixer, voices, music);
    mixer.PlayMusic(music);
    std::vector<float> out(2 * kBlock);
    int64_t blocks = 0;
    for (auto _ : state) {
        // Every voice restarted before it ends, so all 32 always sound.
        if (blocks % 64 == 0) {
            for (SoundId id : voices) {
                mixer.Play(id);
            }
            mixer.Advance(1.0);
        }
        mixer.Render(out.data(), kBlock, 2);
        benchmark::DoNotOptimize(out.data());
        ++blocks;
    }
    if (mixer.ActiveVoices() != Mixer::kMaxVoices) {
        state.SkipWithError("not every voice was sounding");
    }
    const double blockSeconds = static_cast<double>(kBlock) / kAudioSampleRate;
    state.counters["core_percent"] =
        benchmark::Counter(blockSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
    state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_MixThirtyTwoVoices);

// Making the game's sounds at start: one second of a vibrato square through the filter.
void BM_SynthesizeOneSecond(benchmark::State& state) {
    SynthParams p;
    p.sustain = 0.5f;
    p.decay = 0.5f;
    p.vibratoDepth = 0.5f;
    p.vibratoSpeed = 6.0f;
    p.lowPass = 4000.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Synthesize(p, kAudioSampleRate));
    }
}
BENCHMARK(BM_SynthesizeOneSecond);

}  // namespace
}  // namespace gw
