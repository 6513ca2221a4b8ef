/*
 * Checks how many voices a Mixer starts, takes over and mixes, and how loud the result gets. The
 * tests feed it constant-valued sounds, so the expected peak follows directly from the sample
 * value and the bus gain. Advance moves the cooldown clock, while rendering uses up samples, so a
 * test that needs both to happen calls both. Each test owns its mixer, so no voices or counters
 * carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace gw {
namespace {

std::vector<float> Constant(size_t length, float value) {
    return std::vector<float>(length, value);
}

// Renders `frames` stereo frames and gives the largest absolute sample.
float RenderPeak(Mixer& mixer, int frames) {
    // Pre-filled with 9, far above the levels the tests expect, so a sample that Render leaves
    // unwritten shows up as a wrong peak instead of passing for silence.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 9.0f);
    mixer.Render(out.data(), frames, 2);
    float peak = 0.0f;
    for (float s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

TEST(MixerTest, FiveHundredHitsInOneFrameStartOneVoice) {
    Mixer mixer;
    const SoundId hit = mixer.AddSound(Constant(4410, 0.3f), {1.0f, 0.04f, 4});
    int accepted = 0;
    for (int i = 0; i < 500; ++i) {
        accepted += mixer.Play(hit) ? 1 : 0;
    }
    EXPECT_EQ(accepted, 1) << "a cooldown lets one start through per frame";
    EXPECT_LE(RenderPeak(mixer, 256), 0.3f + 1e-6f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);

    // Still inside the cooldown a frame later; past it, the next hit is heard.
    mixer.Advance(1.0 / 60.0);
    EXPECT_FALSE(mixer.Play(hit));
    // 1/60 + 1/30 = 0.05 s since the accepted start, past the 0.04 s cooldown; the first step
    // alone was about 0.017 s.
    mixer.Advance(1.0 / 30.0);
    EXPECT_TRUE(mixer.Play(hit));
    RenderPeak(mixer, 256);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
}

TEST(MixerTest, WithoutACooldownAFrameStartsAtMostTheSoundsVoices) {
    Mixer mixer;
    const SoundId hit = mixer.AddSound(Constant(44100, 0.2f), {1.0f, 0.0f, 4});
    int accepted = 0;
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 500; ++i) {
            accepted += mixer.Play(hit) ? 1 : 0;
        }
        mixer.Advance(1.0 / 60.0);
        // 735 frames are 1/60 s at 44.1 kHz. Three such renders use 2205 of the 44100 samples, so
        // no voice ends by itself: frames two and three each replace four voices, which gives the
        // 8 stolen.
        RenderPeak(mixer, 735);
        EXPECT_EQ(mixer.ActiveVoices(), 4) << "frame " << frame;
    }
    EXPECT_EQ(accepted, 12);
    EXPECT_EQ(mixer.Stolen(), 8) << "later starts take over the oldest of the sound's voices";
}

TEST(MixerTest, ACrowdOfSoundsKeepsToTheVoiceLimitAndNeverClips) {
    Mixer mixer;
    std::vector<SoundId> ids;
    for (int i = 0; i < 40; ++i) {
        ids.push_back(mixer.AddSound(Constant(44100, 0.5f), {1.0f, 0.05f, 4}));
    }
    for (SoundId id : ids) {
        EXPECT_TRUE(mixer.Play(id));
    }
    // Without a limiter, 32 voices at 0.5 would add up to 16. The lower bound of 0.99 also catches
    // a mix that is turned down too far.
    const float peak = RenderPeak(mixer, 512);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kMaxVoices);
    EXPECT_EQ(mixer.Stolen(), 40 - Mixer::kMaxVoices);
    EXPECT_LE(peak, 1.0f) << "32 loud voices are limited to full scale";
    EXPECT_GE(peak, 0.99f);
}

TEST(MixerTest, VoicesEndWithTheirSoundAndUnknownSoundsAreRefused) {
    Mixer mixer;
    const SoundId blip = mixer.AddSound(Constant(300, 0.25f), {1.0f, 0.0f, 1});
    EXPECT_FALSE(mixer.Play(kNoSound));
    // One sound has been added, so 7 stands for an id with no sound behind it.
    EXPECT_FALSE(mixer.Play(7));
    ASSERT_TRUE(mixer.Play(blip));
    EXPECT_NEAR(RenderPeak(mixer, 256), 0.25f, 1e-6f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    EXPECT_NEAR(RenderPeak(mixer, 256), 0.25f, 1e-6f);  // the last 44 samples
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(RenderPeak(mixer, 256), 0.0f);
}

TEST(MixerTest, MutedBusesFallSilentAndTheMusicLoops) {
    Mixer mixer;
    SoundRules musicRules;
    musicRules.bus = AudioBus::Music;
    const SoundId tune = mixer.AddSound(Constant(1000, 0.4f), musicRules);
    const SoundId shot = mixer.AddSound(Constant(20000, 0.3f), {1.0f, 0.0f, 1});
    mixer.PlayMusic(tune);
    EXPECT_EQ(mixer.Music(), tune);
    EXPECT_NEAR(RenderPeak(mixer, 4096), 0.4f, 1e-6f) << "the 1000-sample loop goes round";
    EXPECT_NEAR(RenderPeak(mixer, 4096), 0.4f, 1e-6f);

    mixer.SetBusMuted(AudioBus::Music, true);
    RenderPeak(mixer, 256);  // the gain glides down over one chunk
    EXPECT_EQ(RenderPeak(mixer, 1024), 0.0f);
    mixer.Play(shot);
    EXPECT_NEAR(RenderPeak(mixer, 256), 0.3f, 1e-6f) << "effects still play";
    mixer.SetBusMuted(AudioBus::Effects, true);
    RenderPeak(mixer, 256);
    // The shot has 20000 samples and has played fewer than 1000 by now, so this silence comes from
    // the bus and not from the sound's end.
    EXPECT_EQ(RenderPeak(mixer, 256), 0.0f);
    EXPECT_TRUE(mixer.BusMuted(AudioBus::Effects));

    mixer.SetBusMuted(AudioBus::Music, false);
    mixer.SetBusGain(AudioBus::Music, 0.5f);
    RenderPeak(mixer, 256);
    // The gain settled during the discarded render, so the peak is 0.4 * 0.5 = 0.2.
    EXPECT_NEAR(RenderPeak(mixer, 1024), 0.2f, 1e-6f);
    mixer.PlayMusic(kNoSound);
    // No render is discarded here: stopping the music has to silence it at once, while the shot is
    // still running on its muted bus.
    EXPECT_EQ(RenderPeak(mixer, 1024), 0.0f);
}

TEST(MixerTest, TheNullDeviceOpensAndPullsNothing) {
    Mixer mixer;
    NullAudioDevice device;
    std::string error;
    EXPECT_TRUE(device.Open(mixer, &error));
    EXPECT_TRUE(device.IsNull());
    EXPECT_EQ(device.Name(), "null");
    device.Close();
}

}  // namespace
}  // namespace gw
