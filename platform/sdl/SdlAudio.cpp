#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/audio/Mixer.h"

namespace gw {
namespace {

// On a desktop Linux with neither a sound server's socket nor a sound card, SDL's ALSA
// back end would fail after libasound printed a screenful of its own errors; the game
// says it once, itself. An explicit SDL_AUDIODRIVER (dummy, disk ...) is always tried.
bool NoSoundHardware() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) {
        return false;
    }
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse/native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec)) {
            return false;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
        if (entry.path().filename().string().rfind("pcm", 0) == 0) {
            return false;
        }
    }
    return true;
#else
    return false;
#endif
}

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
    if (NoSoundHardware()) {
        if (error) {
            *error = "no sound device (no sound card or sound server found)";
        }
        return false;
    }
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
