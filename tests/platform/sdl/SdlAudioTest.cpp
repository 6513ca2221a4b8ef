// The SDL sound device on SDL's dummy driver, which pulls the callback from its own thread
// at the pace of a real card: the mixer is pulled while open and never after Close.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/Mixer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHaptics.h"

namespace gw {
namespace {

// Waits up to two seconds for `done`; polling, as the device's thread runs on its own.
template <class Done>
bool WaitFor(Done done) {
    for (int i = 0; i < 200 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(SdlAudioTest, TheDeviceThreadPullsTheMixerUntilClosed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    const SoundId blip = mixer.AddSound(std::vector<float>(2205, 0.3f), {1.0f, 0.0f, 1});
    SdlAudioDevice device;
    std::string error;
    ASSERT_TRUE(device.Open(mixer, &error)) << error;
    EXPECT_EQ(device.Name(), "sdl:dummy");
    EXPECT_FALSE(device.IsNull());
    ASSERT_TRUE(mixer.Play(blip));
    EXPECT_TRUE(WaitFor([&] { return mixer.RenderedFrames() > 4410; }))
        << "the device pulled " << mixer.RenderedFrames() << " frames";
    EXPECT_TRUE(WaitFor([&] { return mixer.ActiveVoices() == 0; })) << "the blip never ended";
    device.Close();
    const int64_t pulled = mixer.RenderedFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(mixer.RenderedFrames(), pulled) << "pulled after Close";
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioTest, HapticsWithoutAMotorDoNothing) {
    SdlHaptics haptics;
    if (!haptics.Open()) {
        EXPECT_FALSE(haptics.Available());
    }
    haptics.Rumble(0.5f, 50);  // harmless either way
    haptics.Close();
    EXPECT_FALSE(haptics.Available());
}

}  // namespace
}  // namespace gw
