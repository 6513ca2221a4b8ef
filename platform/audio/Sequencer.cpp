/*
 * Turns a track's step grid into one loop of samples. RenderMusic sizes the loop by the longest
 * part, adds each note through SynthesizeInto at its step's offset, then scales the whole mix to
 * the track's volume.
 */
#include "platform/audio/Sequencer.h"

#include <algorithm>
#include <cmath>

namespace gw {

// Note 69 is 440 Hz and each 12 notes double it, so 60 gives about 261.6 Hz.
float MidiFrequency(int note) {
    return static_cast<float>(440.0 * std::exp2((note - 69) / 12.0));
}

size_t StepSamples(const MusicTrack& track, int sampleRate) {
    const double beat = 60.0 / std::max(1.0f, track.tempo);
    // At tempo 120 with 4 steps a beat and 44100 Hz, a step is 5512.5 samples, rounded to 5513.
    return static_cast<size_t>(std::lround(beat * sampleRate / std::max(1, track.stepsPerBeat)));
}

std::vector<float> RenderMusic(const MusicTrack& track, int sampleRate) {
    size_t steps = 0;
    for (const MusicPart& part : track.parts) {
        steps = std::max(steps, part.notes.size());
    }
    const size_t step = StepSamples(track, sampleRate);
    if (steps == 0 || step == 0) {
        return {};
    }
    std::vector<float> loop(steps * step, 0.0f);
    for (const MusicPart& part : track.parts) {
        if (part.notes.empty()) {
            continue;
        }
        for (size_t i = 0; i < steps; ++i) {
            const int note = part.notes[i % part.notes.size()];
            if (note != kRest) {
                SynthesizeInto(part.voice, MidiFrequency(note), part.gain, sampleRate, loop,
                               i * step);
            }
        }
    }
    float peak = 0.0f;
    for (float s : loop) {
        peak = std::max(peak, std::fabs(s));
    }
    // A silent loop has no peak to divide by, so it stays as zeros.
    if (peak > 0.0f) {
        const float scale = std::clamp(track.volume, 0.0f, 1.0f) / peak;
        for (float& s : loop) {
            s *= scale;
        }
    }
    return loop;
}

}  // namespace gw
