#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

#include "platform/audio/Mixer.h"

namespace gw {
namespace {

void Pull(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(userdata);
    constexpr int kChannels = 2;
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    mixer->Render(reinterpret_cast<float*>(stream), frames, kChannels);
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(Mixer& mixer, std::string* error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) {
            *error = std::string("no sound device (") + SDL_GetError() + ")";
        }
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // 512 frames at 44.1 kHz: about 12 ms, short enough that a shot is heard with it.
    want.samples = 512;
    want.callback = Pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts from our format to the device's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        if (error) {
            *error = std::string("no sound device (") + SDL_GetError() + ")";
        }
        Close();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a callback in progress
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

std::string SdlAudioDevice::Name() const {
    return "sdl:" + driver_;
}

}  // namespace gw
