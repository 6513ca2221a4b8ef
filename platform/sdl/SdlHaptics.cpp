/*
 * Holds at most one haptic device and the SDL subsystems it needs: Open starts from a closed state
 * and scans the devices by index, Rumble plays on the one kept, and Close undoes whichever of the
 * two steps succeeded.
 */
#include "platform/sdl/SdlHaptics.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace gw {

SdlHaptics::~SdlHaptics() {
    Close();
}

bool SdlHaptics::Open() {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK) != 0) {
        return false;
    }
    subsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) {
            continue;
        }
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
            return true;
        }
        SDL_HapticClose(haptic);
    }
    Close();
    return false;
}

void SdlHaptics::Close() {
    // The device is closed before the subsystem it came from.
    if (haptic_) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
        subsystem_ = false;
    }
}

void SdlHaptics::Rumble(float strength, int milliseconds) {
    if (haptic_ && milliseconds > 0) {
        // SDL takes a strength from 0 to 1, so 1.7 plays as 1.0.
        SDL_HapticRumblePlay(haptic_, std::clamp(strength, 0.0f, 1.0f),
                             static_cast<Uint32>(milliseconds));
    }
}

}  // namespace gw
