/*
 * Renders the game's effects and music one after another into a single float signal, writes it as
 * a WAV file and prints a table of where each sound lies. RunSoundTest loads the content,
 * RenderSoundTest builds signal and table in one pass through Append, and the table is printed
 * only once the file has been written. Starts and lengths stay in samples until the printout turns
 * them into seconds.
 */
#include "app/SoundTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "core/Sounds.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"
#include "platform/content/Content.h"
#include "platform/math/PortableMath.h"
#include "scenes/GameContent.h"

namespace gw {
namespace {

// The start is the signal's size before the samples go in, so it must be read ahead of the insert.
// The gap follows the samples and is not part of the length.
void Append(std::vector<float>& signal, std::vector<SoundTestEntry>& entries, std::string name,
            const std::vector<float>& samples, size_t gap) {
    SoundTestEntry entry;
    entry.name = std::move(name);
    entry.start = signal.size();
    entry.length = samples.size();
    for (float s : samples) {
        entry.peak = std::max(entry.peak, std::fabs(s));
    }
    signal.insert(signal.end(), samples.begin(), samples.end());
    signal.insert(signal.end(), gap, 0.0f);
    entries.push_back(std::move(entry));
}

}  // namespace

std::vector<float> RenderSoundTest(const SoundContent& sounds, int sampleRate,
                                   std::vector<SoundTestEntry>& entries) {
    // Whole samples by integer division: a rate of 44100 gives 11025. The signal also opens with
    // one gap, so the first sound starts at sample 11025, not at 0.
    const auto gap = static_cast<size_t>(sampleRate / 4);
    std::vector<float> signal(gap, 0.0f);
    entries.clear();
    // The index is both the cue and the position in the effects, so the two must keep the same
    // order.
    for (size_t i = 0; i < kSfxCount; ++i) {
        Append(signal, entries, SfxName(static_cast<Sfx>(i)),
               Synthesize(sounds.effects[i].synth, sampleRate), gap);
    }
    Append(signal, entries, "music.lobby", RenderMusic(sounds.lobbyMusic, sampleRate), gap);
    Append(signal, entries, "music.battle", RenderMusic(sounds.battleMusic, sampleRate), gap);
    return signal;
}

int RunSoundTest(const AppOptions& options, std::ostream& out, std::ostream& err) {
    GameContent content;
    if (std::string error; !LoadGameContent(ContentFolder(), content, error)) {
        std::istringstream lines(error);
        for (std::string line; std::getline(lines, line);) {
            err << "gunwake: " << line << "\n";
        }
        err << "gunwake: the game cannot start with broken content\n";
        return 2;
    }
    std::vector<SoundTestEntry> entries;
    // WriteWav and the seconds below must use this same rate, or the file would play at the wrong
    // pitch and the printed times would not fit it.
    const std::vector<float> signal = RenderSoundTest(content.sounds, kAudioSampleRate, entries);
    std::string error;
    if (!WriteWav(options.soundTest, signal, kAudioSampleRate, &error)) {
        err << "gunwake: " << error << "\n";
        return 1;
    }
    const double rate = kAudioSampleRate;
    char line[160];
    out << "gunwake: " << entries.size() << " sounds, " << signal.size() / rate << " s, into "
        << options.soundTest << "\n";
    // A peak of 0.5 prints as -6.0 dBFS and 1.0 as 0.0; silence, which has no finite logarithm,
    // prints as -999.0.
    for (const SoundTestEntry& e : entries) {
        // 20·log10(peak), through the one maths every build shares.
        const double db = e.peak > 0.0f ? 20.0 * Math::Log2(e.peak) / Math::Log2(10.0f) : -999.0;
        std::snprintf(line, sizeof line,
                      "%-14s start %7.3f s  length %6.3f s  peak %.3f (%.1f dBFS)\n",
                      e.name.c_str(), static_cast<double>(e.start) / rate,
                      static_cast<double>(e.length) / rate, static_cast<double>(e.peak), db);
        out << line;
    }
    return 0;
}

}  // namespace gw
