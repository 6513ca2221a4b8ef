/*
 * Checks that synthesised effects and rendered music have the promised length, level and
 * repeatability. Cases() supplies the parameter sets for the level and repeatability tests, while
 * pitch is measured by counting the zero crossings of a plain sine. The sequencer test builds a
 * two-part track from the same kind of voice parameters and checks the rendered loop as a whole.
 * Nothing is compared with stored audio, so a change in timbre passes as long as these properties
 * hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"

namespace gw {
namespace {

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

bool SameBytes(const std::vector<float>& a, const std::vector<float>& b) {
    // Compares bit patterns, so 0.0 and -0.0 count as different. The size check comes first and
    // keeps memcmp inside both buffers.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

struct SynthCase {
    const char* name;
    SynthParams params;
    size_t length;  // samples at 44.1 kHz
    float minPeak;  // the envelope's top is reached (within the low-pass's lag)
};

SynthParams Make(WaveShape wave, float attack, float sustain, float decay, float frequency,
                 float volume) {
    // Fields not set here keep the defaults of SynthParams; the cases add slide, vibrato, seed or
    // filter to the result.
    SynthParams p;
    p.wave = wave;
    p.attack = attack;
    p.sustain = sustain;
    p.decay = decay;
    p.frequency = frequency;
    p.volume = volume;
    return p;
}

std::vector<SynthCase> Cases() {
    SynthParams slideDown = Make(WaveShape::Square, 0.0f, 0.05f, 0.15f, 880.0f, 0.4f);
    // Slide is in octaves per second: over the 0.2 s of this sound the pitch falls 0.8 of an
    // octave, from 880 Hz to about 505 Hz.
    slideDown.slide = -4.0f;
    slideDown.duty = 0.25f;
    SynthParams vibrato = Make(WaveShape::Sine, 0.01f, 0.3f, 0.2f, 440.0f, 0.5f);
    vibrato.vibratoDepth = 1.0f;
    vibrato.vibratoSpeed = 6.0f;
    SynthParams noise = Make(WaveShape::Noise, 0.0f, 0.02f, 0.2f, 2000.0f, 0.6f);
    noise.seed = 42;
    noise.lowPass = 4000.0f;
    SynthParams loud = Make(WaveShape::Saw, 0.0f, 0.1f, 0.0f, 220.0f, 1.0f);
    loud.dutySweep = 3.0f;  // no effect on a saw, and no harm
    // Each length is attack + sustain + decay times 44100: 0.01 + 0.3 + 0.2 s gives 22491. The
    // noise has a low minimum peak because its filter takes away part of the level.
    return {
        {"square sliding down", slideDown, 8820, 0.39f},
        {"sine with vibrato", vibrato, 22491, 0.49f},
        {"seeded noise, filtered", noise, 9702, 0.2f},
        {"full-scale saw", loud, 4410, 0.97f},
    };
}

TEST(SynthTest, FixedParametersGiveTheirLengthAndPeakAndNeverClip) {
    for (const SynthCase& c : Cases()) {
        const std::vector<float> samples = Synthesize(c.params, kAudioSampleRate);
        EXPECT_EQ(samples.size(), c.length) << c.name;
        EXPECT_EQ(samples.size(), SynthLength(c.params, kAudioSampleRate)) << c.name;
        const float peak = Peak(samples);
        EXPECT_LE(peak, c.params.volume + 1e-6f) << c.name << ": louder than its volume";
        EXPECT_GE(peak, c.minPeak) << c.name << ": never reaches its volume";
        EXPECT_LE(peak, 1.0f) << c.name << ": clips";
        // The saw has no decay, so this also demands that a sound whose envelope stops abruptly
        // still closes near zero.
        EXPECT_LT(std::fabs(samples.back()), 0.02f) << c.name << ": ends with a click";
    }
}

TEST(SynthTest, TheSameSeedGivesTheSameBytesAndAnotherSeedOthers) {
    for (const SynthCase& c : Cases()) {
        EXPECT_TRUE(SameBytes(Synthesize(c.params, kAudioSampleRate),
                              Synthesize(c.params, kAudioSampleRate)))
            << c.name << ": two renders differ";
    }
    // Index 2 must stay the noise case in Cases(), because the seed check below needs a noise
    // wave.
    SynthParams noise = Cases()[2].params;
    const std::vector<float> first = Synthesize(noise, kAudioSampleRate);
    noise.seed = 43;
    EXPECT_FALSE(SameBytes(first, Synthesize(noise, kAudioSampleRate)))
        << "the seed does not reach the noise";
}

TEST(SynthTest, SlideAndFrequencyShowInTheZeroCrossings) {
    // A sine's rising zero crossings count its cycles.
    const auto crossings = [](const std::vector<float>& s, size_t from, size_t to) {
        int n = 0;
        // Starts one past `from` because each step looks back a sample. A cycle that begins
        // exactly at `from` is not counted, which is one reason the steady tone may be off by one.
        for (size_t i = from + 1; i < to; ++i) {
            n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
        }
        return n;
    };
    SynthParams tone = Make(WaveShape::Sine, 0.0f, 1.0f, 0.0f, 441.0f, 0.5f);
    const std::vector<float> steady = Synthesize(tone, kAudioSampleRate);
    EXPECT_NEAR(crossings(steady, 0, steady.size()), 441, 1);
    tone.slide = 1.0f;  // an octave up over the second
    const std::vector<float> rising = Synthesize(tone, kAudioSampleRate);
    const int early = crossings(rising, 0, 4410);
    const int late = crossings(rising, rising.size() - 4410, rising.size());
    // The first tenth of a second averages about 2^0.05 times the base pitch and the last tenth
    // about 2^0.95, so the ratio is 2^0.9, or 1.87. The tolerance allows for counting whole
    // cycles, roughly 46 early and 85 late.
    EXPECT_NEAR(static_cast<double>(late) / early, 2.0 * std::exp2(-0.1), 0.15)
        << "early " << early << ", late " << late;
}

TEST(SequencerTest, TheLoopIsItsStepsLongPeaksAtItsVolumeAndRendersTheSame) {
    MusicTrack track;
    track.tempo = 120.0f;
    track.stepsPerBeat = 4;
    track.volume = 0.4f;
    MusicPart lead;
    lead.voice = Make(WaveShape::Square, 0.0f, 0.08f, 0.05f, 440.0f, 0.5f);
    lead.notes = {60, kRest, 64, kRest, 67, kRest, 72, kRest};
    MusicPart bass;
    bass.voice = Make(WaveShape::Saw, 0.0f, 0.2f, 0.1f, 440.0f, 0.8f);
    bass.notes = {36, kRest, kRest, kRest};  // repeats twice under the lead
    track.parts = {lead, bass};
    const std::vector<float> loop = RenderMusic(track, kAudioSampleRate);
    // A step is 60 / 120 / 4 = 0.125 s, or 5512.5 samples, rounded up to 5513. The loop is eight
    // rounded steps, 44104 samples rather than 44100.
    ASSERT_EQ(StepSamples(track, kAudioSampleRate), 5513u);  // 0.125 s
    EXPECT_EQ(loop.size(), 8u * 5513u);
    // The parts have volumes of 0.5 and 0.8 of their own, yet the peak equals the track's 0.4: the
    // finished mix is scaled to the track volume.
    EXPECT_NEAR(Peak(loop), 0.4f, 1e-5f);
    EXPECT_TRUE(SameBytes(loop, RenderMusic(track, kAudioSampleRate)));
    EXPECT_NEAR(MidiFrequency(69), 440.0f, 1e-3f);
    // Nine semitones below note 69: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(MidiFrequency(60), 261.626f, 1e-2f);
    MusicTrack empty;
    EXPECT_TRUE(RenderMusic(empty, kAudioSampleRate).empty());
}

}  // namespace
}  // namespace gw
