#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/gles3/GlesRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHaptics.h"

namespace gw {

// The window backend of desktop builds: OpenGL ES 3.0 in an SDL2 window.
std::unique_ptr<Renderer> MakeWindowRenderer() {
    return std::make_unique<GlesRenderer>();
}

// Our mixer on SDL's audio callback, and SDL's haptics, beside the window.
std::unique_ptr<AudioDevice> MakeAudioDevice() {
    return std::make_unique<SdlAudioDevice>();
}

std::unique_ptr<Haptics> MakeHaptics() {
    auto haptics = std::make_unique<SdlHaptics>();
    haptics->Open();  // none: Rumble does nothing
    return haptics;
}

}  // namespace gw
