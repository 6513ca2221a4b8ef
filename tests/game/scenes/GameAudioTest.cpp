// The game's sound sink on a device the test pulls itself: a crowd of cues in one frame,
// the settings, the game events that are cues, and no allocation while playing.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "UniqueTempFolder.h"
#include "core/GameSettings.h"
#include "core/GlobalEventManager.h"
#include "core/Sounds.h"
#include "game/AllocationTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Haptics.h"
#include "platform/audio/Mixer.h"
#include "platform/content/Content.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "scenes/GameAudio.h"
#include "scenes/GameContent.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// A device that plays nothing but is not the null one: the test pulls the mixer as the
// sound card's thread would.
class PulledDevice final : public AudioDevice {
  public:
    // The mixer is borrowed, not owned, and stays usable only until Close sets the pointer back to
    // null. Pull dereferences it without a check, so call Pull only between Open and Close.
    bool Open(Mixer& mixer, std::string*) override {
        mixer_ = &mixer;
        return true;
    }
    void Close() override { mixer_ = nullptr; }
    std::string Name() const override { return "pulled"; }
    // One 60 Hz frame of stereo sound; its peak.
    float Pull() {
        mixer_->Render(buffer_.data(), kFrames, 2);
        float peak = 0.0f;
        // The peak is the largest absolute sample over both channels, so a swing to -0.8 counts as
        // 0.8. A result above 1 means the mix would clip.
        for (float s : buffer_) {
            peak = std::max(peak, s < 0.0f ? -s : s);
        }
        return peak;
    }

  private:
    // 735 sample frames at 60 pulls a second make 44100 a second.
    static constexpr int kFrames = 735;
    Mixer* mixer_ = nullptr;
    // Interleaved stereo needs two floats a frame, 1470 in all. The buffer is made once with the
    // device, so that Pull adds nothing to the allocation counts the tests take.
    std::vector<float> buffer_ = std::vector<float>(2 * kFrames);
};

// Reports itself as available so that the sink has a reason to use it, and counts the calls in
// place of vibrating.
class CountingHaptics final : public Haptics {
  public:
    void Rumble(float, int) override { ++rumbles; }
    bool Available() const override { return true; }
    int rumbles = 0;
};

// Gives each test its own storage folder, the shipped content and fake devices. The data folder
// must be set before Preferences reloads, otherwise the reload would read settings from the
// previous place.
class GameAudioTest : public ::testing::Test {
  protected:
    GameAudioTest() {
        Storage::SetDataFolder(folder.String());
        Preferences::Reload();  // nothing an earlier test switched off is still in memory
        std::string error;
        EXPECT_TRUE(LoadGameContent(ContentFolder(), content, error)) << error;
    }
    ~GameAudioTest() override {
        // This body runs before the members are destroyed, so storage already points away from the
        // temporary folder when that folder object goes.
        Storage::SetDataFolder("");
        Preferences::Reload();
    }
    test::UniqueTempFolder folder{"gunwake-audio-test"};
    GameContent content;
    PulledDevice device;
    CountingHaptics haptics;
};

TEST_F(GameAudioTest, FiveHundredHitsInOneFrameAreOneVoiceAndAllocateNothing) {
    GameAudio audio(content.sounds, device, haptics);
    audio.Start();
    Sounds::SetSink(&audio);
    ASSERT_FALSE(audio.Silent());
    // The mixer holds one sound for each cue and then two music tracks. The settings test relies
    // on that order when it picks the tracks by counting back from the end.
    ASSERT_EQ(audio.GetMixer().SoundCount(), static_cast<int>(kSfxCount) + 2);
    // One frame and one pull run before the allocation counter is read, which keeps any first-use
    // work out of the measured part.
    audio.Frame(1.0 / 60.0, kBattleScene);
    device.Pull();

    const long before = test::Allocations();
    for (int i = 0; i < 500; ++i) {
        Sounds::Play(Sfx::Hit);
    }
    audio.Frame(1.0 / 60.0, kBattleScene);
    const float peak = device.Pull();
    // Raised counts requests, before the cooldown drops any. That is why it says 500 while a
    // single voice plays.
    EXPECT_EQ(audio.Raised(Sfx::Hit), 500);
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 1) << "the hit's cooldown lets one through";
    EXPECT_LE(peak, 1.0f);

    // A second of a battle at its busiest: every cue, hundreds of times a frame.
    int most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < 500; ++i) {
            // The remainder walks through the cues in turn, so each frame asks for all of them
            // many times over.
            Sounds::Play(static_cast<Sfx>(i % static_cast<int>(kSfxCount)));
        }
        audio.Frame(1.0 / 60.0, kBattleScene);
        EXPECT_LE(device.Pull(), 1.0f) << "frame " << frame << " clips";
        most = std::max(most, audio.GetMixer().ActiveVoices());
    }
    EXPECT_LE(most, Mixer::kMaxVoices);
    // The upper limit alone would also pass if nothing played, so this asks for more voices than
    // half the number of cues.
    EXPECT_GT(most, static_cast<int>(kSfxCount) / 2) << "the crowd is heard at all";
    EXPECT_EQ(test::Allocations() - before, 0) << "playing allocated";
    // The sink is a plain pointer to a local object and must be cleared before that object goes
    // out of scope.
    Sounds::SetSink(nullptr);
}

TEST_F(GameAudioTest, TheSettingsSilenceEffectsMusicAndVibrationAtOnce) {
    GameAudio audio(content.sounds, device, haptics);
    audio.Start();
    audio.Frame(1.0 / 60.0, kLobbyScene);
    EXPECT_EQ(audio.GetMixer().Music(), audio.GetMixer().SoundCount() - 2) << "the lobby's track";
    // Five pulls are thrown away and the sixth is measured, so the track need not be loud from its
    // very first samples.
    for (int i = 0; i < 5; ++i) {
        device.Pull();
    }
    EXPECT_GT(device.Pull(), 0.01f) << "the lobby is silent";

    GameSettings::SetMusic(false);
    EXPECT_FALSE(audio.MusicOn());
    // The first pull after the switch is discarded. Silence is demanded from the second one on,
    // which leaves the mixer one buffer in which to stop.
    device.Pull();
    EXPECT_EQ(device.Pull(), 0.0f) << "music off, and still heard";

    GameSettings::SetSound(false);
    // The cue goes straight to the audio object, so this test never installs a global sink.
    audio.Play(Sfx::PlayerHurt);
    audio.Frame(1.0 / 60.0, kBattleScene);
    device.Pull();
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 0) << "a cue started with sound off";
    EXPECT_EQ(haptics.rumbles, 0) << "vibrated with sound off";

    GameSettings::SetSound(true);
    GameSettings::SetMusic(true);
    audio.Play(Sfx::PlayerHurt);
    audio.Frame(1.0 / 60.0, kBattleScene);
    EXPECT_EQ(audio.GetMixer().Music(), audio.GetMixer().SoundCount() - 1) << "the battle's track";
    device.Pull();
    // The battle track is selected by now and the count is still 1, so ActiveVoices covers effects
    // and leaves music out.
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 1);
    EXPECT_EQ(haptics.rumbles, 1);
}

TEST_F(GameAudioTest, TheGameEventsThatAreCuesAreHeard) {
    // No sink is set here and no cue is played by hand. The counts below can rise only because the
    // started audio object listens to the global events.
    GameAudio audio(content.sounds, device, haptics);
    audio.Start();
    GlobalEventManager::PlayerLevelUp();
    GlobalEventManager::PlayerTakeDamage();
    GlobalEventManager::PlayerDead();
    GlobalEventManager::LevelComplete();
    EXPECT_EQ(audio.Raised(Sfx::LevelUp), 1);
    EXPECT_EQ(audio.Raised(Sfx::PlayerHurt), 1);
    EXPECT_EQ(audio.Raised(Sfx::Death), 1);
    EXPECT_EQ(audio.Raised(Sfx::LevelComplete), 1);
    device.Pull();
    // Four different cues give four voices, as one cue's cooldown does not hold back another.
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 4);
}

TEST_F(GameAudioTest, ADeviceThatWillNotOpenLeavesTheGameSilent) {
    class NoDevice final : public AudioDevice {
      public:
        // Fails the way a machine without sound would, filling in the reason. The audio object
        // must then fall back to the device named \"null\" and keep accepting cues and frames.
        bool Open(Mixer&, std::string* error) override {
            *error = "no sound device (none here)";
            return false;
        }
        void Close() override {}
        std::string Name() const override { return "none"; }
    } none;
    GameAudio audio(content.sounds, none, haptics);
    audio.Start();
    EXPECT_TRUE(audio.Silent());
    EXPECT_EQ(audio.DeviceName(), "null");
    audio.Play(Sfx::Coin);
    audio.Frame(1.0 / 60.0, kBattleScene);
    EXPECT_EQ(audio.Raised(Sfx::Coin), 1);
}

// Every cue the sink hears, in order.
class RecordingSink final : public SoundSink {
  public:
    void Play(Sfx sfx) override { heard.push_back(sfx); }
    std::vector<Sfx> heard;
};

TEST(GameAudioCues, KitButtonsAndTogglesClickWhenTheyArePressedAndNotWhenDisabled) {
    RecordingSink sink;
    // The recorder replaces the game's audio as the global sink, so the widgets' clicks can be
    // checked without a mixer. It is removed again once the widgets are gone.
    Sounds::SetSink(&sink);
    {
        Runtime runtime;
        UiKit kit{UiStyles{}};
        UiScreen screen = kit.Screen(runtime, "Widgets");
        GameObject& panel = kit.Panel(*screen.safe, {Anchor::Center, {800, 900}});
        UiButton ok = kit.Button(panel, "OK", [] {});
        UiToggle music = kit.Toggle(panel, "Music", [](bool) {});
        ok.button->Click();
        music.toggle->Click();
        music.toggle->SetIsOnWithoutNotify(false);  // showing a stored value is no press
        kit.SetInteractable(ok, false);
        // The second click on this button comes after it was disabled and must add nothing. Two
        // sounds are left: the first button click and the toggle's click.
        ok.button->Click();
    }
    Sounds::SetSink(nullptr);
    EXPECT_EQ(sink.heard, (std::vector<Sfx>{Sfx::ButtonPress, Sfx::ButtonPress}));
    EXPECT_EQ(HitSound(TypeDamage::Default), Sfx::Hit);
    EXPECT_EQ(HitSound(TypeDamage::Critical), Sfx::CriticalHit);
    EXPECT_EQ(HitSound(TypeDamage::Fire), Sfx::Burn);
}

}  // namespace
}  // namespace gw
