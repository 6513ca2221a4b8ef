#pragma once
// `gunwake --sound-test FILE.wav`: every effect of sounds.json, in the order of the cues,
// then one loop of each background track, rendered to one mono 16-bit WAV file with a
// quarter second of silence between them. Prints a line per sound (start, length, peak),
// so the figures can be checked against any audio tool's. Needs no window and no device.
//
// Usage:
//   return RunSoundTest(options, std::cout, std::cerr);   // 0, 1 (write failed), 2 (content)

#include <iosfwd>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace gw {

struct SoundTestEntry {
    std::string name;
    size_t start = 0;   // samples
    size_t length = 0;  // samples
    float peak = 0.0f;  // largest absolute sample
};

// The sound test's whole signal and its table, from `content`'s sounds.
struct SoundContent;
std::vector<float> RenderSoundTest(const SoundContent& sounds, int sampleRate,
                                   std::vector<SoundTestEntry>& entries);

int RunSoundTest(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gw
