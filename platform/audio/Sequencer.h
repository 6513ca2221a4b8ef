#pragma once
// Background music made the same way as the effects: a few bars of notes on a step grid,
// each part played by one synthesizer voice, rendered once into a loop. A part shorter
// than the longest repeats to fill the loop (a one-bar bass under a four-bar tune).
//
// Usage:
//   MusicTrack track;
//   track.tempo = 120.0f;
//   track.parts.push_back({bassVoice, {36, -1, 36, -1, 43, -1, 41, -1}, 0.8f});
//   std::vector<float> loop = RenderMusic(track, kAudioSampleRate);

#include <vector>

#include "platform/audio/Synth.h"

namespace gw {

inline constexpr int kRest = -1;  // a step with no note

struct MusicPart {
    SynthParams voice;       // its frequency is replaced by each note's
    std::vector<int> notes;  // MIDI note numbers per step (60 = middle C), kRest for none
    float gain = 1.0f;
};

struct MusicTrack {
    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 4;
    float volume = 0.4f;  // the loop's peak after mixing its parts
    std::vector<MusicPart> parts;
};

float MidiFrequency(int note);

// Samples of one step at `sampleRate` (rounded, so every step starts on a sample).
size_t StepSamples(const MusicTrack& track, int sampleRate);

// The whole loop, its peak scaled to the track's volume; empty for a track without notes.
std::vector<float> RenderMusic(const MusicTrack& track, int sampleRate);

}  // namespace gw
