// The game's sound as the app runs it: headless on the null device, and the sound test's
// rendering of every effect.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "UniqueTempFolder.h"
#include "app/App.h"
#include "app/AppOptions.h"
#include "app/SoundTest.h"
#include "core/Sounds.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"
#include "platform/content/Content.h"
#include "platform/render/null/NullRenderer.h"
#include "scenes/GameAudio.h"
#include "scenes/GameContent.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Cues are counted when the game raises them, apart from whether a device plays them, so a silent
// run can still prove that shots, hits, deaths and coins reach the audio.
TEST(AudioTest, AHeadlessGameRunsOnTheNullDeviceAndMakesNoSound) {
    const test::UniqueTempFolder folder("gw-audio-headless");
    AppOptions options;
    options.headless = true;
    options.scene = 1;
    options.frames = 900;
    options.seed = 5;
    options.dataDir = folder.String();
    NullRenderer renderer;
    std::ostringstream out, err;
    {
        // The inner scope destroys the app before the last check, which needs the sink to be
        // unregistered by then.
        App app(options, renderer, nullptr, out, err);
        ASSERT_TRUE(app.Start()) << err.str();
        const GameAudio* audio = app.Audio();
        ASSERT_NE(audio, nullptr);
        EXPECT_TRUE(audio->Silent());
        EXPECT_EQ(audio->DeviceName(), "null");
        EXPECT_EQ(Sounds::Sink(), audio) << "the cues reach the game's sink";
        // Ends by itself once the 900 frames set in the options have run, 15 seconds of play at 60
        // frames a second.
        while (app.Tick()) {
        }
        // The rules raise their cues where they happen, heard or not.
        for (const Sfx sfx : {Sfx::PistolShot, Sfx::Hit, Sfx::EnemyDeath, Sfx::Coin}) {
            EXPECT_GT(audio->Raised(sfx), 0) << SfxName(sfx) << " never raised";
        }
        // Audio() gives a const pointer, so the cast is needed to reach the mixer here; the test
        // only reads its count.
        EXPECT_EQ(const_cast<GameAudio*>(audio)->GetMixer().SoundCount(), 0)
            << "nothing is synthesized for a device that plays nothing";
        EXPECT_EQ(app.Finish(), 0);
    }
    EXPECT_EQ(Sounds::Sink(), nullptr) << "the sink outlived its game";
}

TEST(AudioTest, TheSoundTestRendersEveryEffectAndTrackApartAndBelowFullScale) {
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadGameContent(ContentFolder(), content, error)) << error;
    std::vector<SoundTestEntry> entries;
    const std::vector<float> signal = RenderSoundTest(content.sounds, kAudioSampleRate, entries);
    // One entry for each effect plus two music tracks, which come after the effects: the last
    // entry is a track.
    ASSERT_EQ(entries.size(), kSfxCount + 2);
    EXPECT_EQ(entries.front().name, "pistolShot");
    EXPECT_EQ(entries.back().name, "music.battle");
    // Sample index just past the previous entry. Starting at 0 with a strict comparison means even
    // the first sound needs silence before it: one that ended at sample 1000 lets the next start
    // at 1001 at the earliest.
    size_t end = 0;
    for (const SoundTestEntry& e : entries) {
        EXPECT_GT(e.start, end) << e.name << ": no silence before it";
        EXPECT_GT(e.length, 0u) << e.name;
        EXPECT_GT(e.peak, 0.1f) << e.name << ": barely audible";
        EXPECT_LT(e.peak, 0.9f) << e.name << ": too close to full scale";
        end = e.start + e.length;
    }
    // The last sound must fit in the signal whole, not be cut off at its end.
    EXPECT_LE(end, signal.size());

    const test::UniqueTempFolder folder("gw-sound-test");
    const fs::path wav = folder.Path() / "sound-test.wav";
    AppOptions options;
    options.soundTest = wav.string();
    std::ostringstream out, err;
    ASSERT_EQ(RunSoundTest(options, out, err), 0) << err.str();
    // 44 bytes of header, then two bytes a sample: 1000 samples would make 2044 bytes. The match
    // also needs RunSoundTest to render as many samples as the direct call above.
    EXPECT_EQ(fs::file_size(wav), 44 + 2 * signal.size()) << "a 16-bit mono WAV of the signal";
    std::ifstream file(wav, std::ios::binary);
    // Twelve bytes cover the RIFF tag, the four-byte size that is not checked here, and the WAVE
    // tag at offset 8.
    char header[12] = {};
    file.read(header, 12);
    EXPECT_EQ(std::string(header, 4), "RIFF");
    EXPECT_EQ(std::string(header + 8, 4), "WAVE");
    EXPECT_NE(out.str().find("levelComplete"), std::string::npos) << out.str();
    // Samples past full scale are clamped instead of wrapping round to the opposite sign. The
    // scale is symmetric, so -1.0 gives -32767 and not -32768.
    EXPECT_EQ(WavSample(1.5f), 32767);
    EXPECT_EQ(WavSample(-1.0f), -32767);
}

TEST(AudioTest, TheSoundTestFlagTakesAFile) {
    AppOptions options;
    std::ostringstream out, err;
    ASSERT_TRUE(ParseAppOptions({"--sound-test", "fx.wav"}, options, out, err).run) << err.str();
    EXPECT_EQ(options.soundTest, "fx.wav");
}

}  // namespace
}  // namespace gw
