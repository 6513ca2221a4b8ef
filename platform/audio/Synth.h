#pragma once
// A small synthesizer of the classic retro-effect kind: one oscillator (square, saw, sine
// or noise) under an attack / sustain / decay envelope, with a pitch slide, vibrato, a
// square's duty and its sweep, and an optional one-pole low-pass. Every effect the game
// plays is made from these parameters when it starts, so it ships no recorded audio.
//
// The output is deterministic: the same parameters (the noise seed among them) give the
// same samples, bit for bit, on every run.
//
// Usage:
//   SynthParams coin;
//   coin.wave = WaveShape::Square;
//   coin.frequency = 988.0f;
//   coin.slide = 1.0f;                    // an octave up per second
//   std::vector<float> samples = Synthesize(coin, kAudioSampleRate);

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gw {

inline constexpr int kAudioSampleRate = 44100;

enum class WaveShape { Square = 0, Saw = 1, Sine = 2, Noise = 3 };

struct SynthParams {
    WaveShape wave = WaveShape::Square;
    // Envelope, seconds: rises over `attack`, holds for `sustain`, falls over `decay`.
    float attack = 0.0f;
    float sustain = 0.1f;
    float decay = 0.1f;
    float frequency = 440.0f;      // Hz at the start
    float slide = 0.0f;            // octaves per second (negative falls)
    float minFrequency = 30.0f;    // a falling slide stops here
    float maxFrequency = 8000.0f;  // a rising one here
    float vibratoDepth = 0.0f;     // semitones either side
    float vibratoSpeed = 0.0f;     // Hz
    float duty = 0.5f;             // the square's high part of a cycle, 0.05 .. 0.95
    float dutySweep = 0.0f;        // change of duty per second
    float lowPass = 0.0f;          // cut-off Hz of a one-pole low-pass; 0 leaves it open
    float volume = 0.5f;           // the envelope's peak, 0 .. 1
    uint32_t seed = 1;             // the noise generator's start
};

// Samples in the envelope's length (attack + sustain + decay) at `sampleRate`.
size_t SynthLength(const SynthParams& params, int sampleRate);

// Mono samples in -volume .. volume; never beyond -1 .. 1.
std::vector<float> Synthesize(const SynthParams& params, int sampleRate);

// Adds one note of `params` at `frequency` (the params' own frequency ignored) into `out`
// from `start`, wrapping past the end (a looping track's last note rings into its first
// bar), scaled by `gain`.
void SynthesizeInto(const SynthParams& params, float frequency, float gain, int sampleRate,
                    std::vector<float>& out, size_t start);

}  // namespace gw
