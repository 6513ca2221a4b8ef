/*
 * Makes notes sample by sample from a set of parameters. Render runs the oscillator, low-pass,
 * envelope and end fade in that order and hands each sample to a callback; Synthesize stores them
 * in a new buffer, while SynthesizeInto adds them to an existing one and wraps at its end.
 * Oscillator, filter and noise state are local to each Render call, so notes don't affect each
 * other.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// xorshift32: small, seeded, and the same numbers on every platform.
struct NoiseSource {
    uint32_t state;
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced by a fixed
    // value.
    explicit NoiseSource(uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly, and dividing by 2^23 gives 0 up to just under 2
        // before the shift down.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;  // -1 .. 1
    }
};

// Each stage subtracts its length from t, so the next one starts at 0. With attack 0.1, sustain
// 0.1 and decay 0.2, t = 0.3 is 0.1 into the decay and gives 0.5. A zero attack or decay fails its
// test and is never divided by.
float Envelope(const SynthParams& p, double t) {
    if (t < p.attack) {
        return static_cast<float>(t / p.attack);
    }
    t -= p.attack;
    if (t < p.sustain) {
        return 1.0f;
    }
    t -= p.sustain;
    if (t < p.decay) {
        return static_cast<float>(1.0 - t / p.decay);
    }
    return 0.0f;
}

// Calls `emit(index, sample)` for each sample of one note at `frequency`.
template <class Emit>
void Render(const SynthParams& p, float frequency, int sampleRate, Emit emit) {
    const size_t length = SynthLength(p, sampleRate);
    const double dt = 1.0 / sampleRate;
    NoiseSource noise(p.seed);
    float held = noise.Next();
    double phase = 0.0;  // cycles, 0 .. 1
    float filtered = 0.0f;
    // The share of the gap to the new wave value closed per sample: a 1000 Hz cut-off at 44100 Hz
    // gives about 0.133, and 1 passes the wave unchanged.
    const float alpha =
        p.lowPass > 0.0f
            ? static_cast<float>(1.0 - std::exp(-kTwoPi * static_cast<double>(p.lowPass) * dt))
            : 1.0f;
    const float volume = std::clamp(p.volume, 0.0f, 1.0f);
    // However short the decay, the last 2 ms fade out: a sound that stops at full level
    // ends with a click.
    const size_t fade =
        std::max<size_t>(1, std::min(length, static_cast<size_t>(sampleRate / 500)));
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) * dt;
        double f = frequency * std::exp2(static_cast<double>(p.slide) * t);
        // The limits apply to the slide alone; vibrato comes after and can swing past them.
        f = std::clamp(f, static_cast<double>(p.minFrequency), static_cast<double>(p.maxFrequency));
        if (p.vibratoDepth != 0.0f && p.vibratoSpeed > 0.0f) {
            const double semis = p.vibratoDepth * std::sin(kTwoPi * p.vibratoSpeed * t);
            f *= std::exp2(semis / 12.0);
        }
        float wave = 0.0f;
        switch (p.wave) {
            case WaveShape::Square: {
                const double duty =
                    std::clamp(static_cast<double>(p.duty) + p.dutySweep * t, 0.05, 0.95);
                wave = phase < duty ? 1.0f : -1.0f;
                break;
            }
            case WaveShape::Saw:
                wave = static_cast<float>(2.0 * phase - 1.0);
                break;
            case WaveShape::Sine:
                wave = static_cast<float>(std::sin(kTwoPi * phase));
                break;
            case WaveShape::Noise:
                wave = held;
                break;
        }
        filtered += alpha * (wave - filtered);
        const float tail =
            std::min(1.0f, static_cast<float>(length - 1 - i) / static_cast<float>(fade));
        // The tail factor is 0 at the last sample, so the note ends on silence even with no decay.
        const float sample = std::clamp(filtered * Envelope(p, t) * tail * volume, -1.0f, 1.0f);
        emit(i, sample);
        const double before = phase;
        phase += f * dt;
        // Keeping only the fraction holds phase in one cycle, which the wave shapes and the noise
        // test rely on.
        phase -= std::floor(phase);
        // Noise takes a new value twice a cycle, so its pitch follows the frequency.
        if (p.wave == WaveShape::Noise && (phase < before || (before < 0.5 && phase >= 0.5))) {
            held = noise.Next();
        }
    }
}

}  // namespace

// Negative stages count as zero. The default 0 + 0.1 + 0.1 seconds at 44100 Hz gives 8820 samples.
size_t SynthLength(const SynthParams& params, int sampleRate) {
    const double seconds = std::max(0.0f, params.attack) + std::max(0.0f, params.sustain) +
                           std::max(0.0f, params.decay);
    return static_cast<size_t>(std::lround(seconds * sampleRate));
}

std::vector<float> Synthesize(const SynthParams& params, int sampleRate) {
    std::vector<float> out(SynthLength(params, sampleRate));
    Render(params, params.frequency, sampleRate, [&out](size_t i, float s) { out[i] = s; });
    return out;
}

void SynthesizeInto(const SynthParams& params, float frequency, float gain, int sampleRate,
                    std::vector<float>& out, size_t start) {
    // An empty buffer would make the modulo below divide by zero.
    if (out.empty()) {
        return;
    }
    const size_t n = out.size();
    // With 10 samples in the buffer and a start of 8, a note's samples 0 to 3 land at 8, 9, 0 and
    // 1. The sum isn't clamped here, so overlapping notes can pass 1.
    Render(params, frequency, sampleRate,
           [&out, n, start, gain](size_t i, float s) { out[(start + i) % n] += gain * s; });
}

}  // namespace gw
