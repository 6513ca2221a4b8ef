#pragma once
// sounds.json: the synthesizer's parameters of every cue the game raises, the rules that
// keep a crowd of them in check (cooldown, voices), the two background tracks as notes on
// a step grid, the buses' levels and the feel (shake, vibration) of a hit taken and a
// boss's arrival. Every cue must be there: a missing one stops the game at start.
//
// Usage:
//   SoundContent sounds;
//   if (!LoadSoundContent(folder + "/sounds.json", sounds, error)) { print(error); }

#include <array>
#include <string>

#include "core/Sounds.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"

namespace gw {

struct SoundEffectContent {
    SynthParams synth;
    SoundRules rules;
};

// A short shake of the camera and a vibration.
struct FeelContent {
    float shake = 0.0f;         // world units at the start, fading to nothing
    float shakeSeconds = 0.0f;  // real seconds, so a paused game still settles
    float rumble = 0.0f;        // 0 .. 1
    int rumbleMilliseconds = 0;
};

struct SoundContent {
    std::array<SoundEffectContent, kSfxCount> effects{};
    MusicTrack lobbyMusic;
    MusicTrack battleMusic;
    float effectsGain = 1.0f;
    float musicGain = 1.0f;
    FeelContent hurtFeel;
    FeelContent bossFeel;
};

bool LoadSoundContent(const std::string& path, SoundContent& out, std::string& error);

// The MIDI number of a note name ("C4" = 60, "F#3", "Bb2"), kRest for ".", or -2.
int ParseNoteName(const std::string& name);

}  // namespace gw
