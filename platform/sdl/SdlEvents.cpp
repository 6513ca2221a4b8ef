/*
 * Translates SDL events into key and pointer entries of an InputRecord and keeps the left stick's
 * position. BeginFrame supplies the drawable size by which Handle converts positions, so it has to
 * run before events are handled. The mouse is pointer 0 and fingers take slots from pointer 1 up,
 * held from touch to lift. One controller is followed at a time, its buttons entering the record
 * as keyboard keys.
 */
#include "platform/sdl/SdlEvents.h"

#include <algorithm>
#include <cmath>

namespace gw::sdl {
namespace {

// B and Start both give Escape. A button without a key gives Unknown, which Handle drops.
Key KeyFromButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        default:
            return Key::Unknown;
    }
}

float StickAxis(Sint16 value) {
    // The range is lopsided: 32767 gives 1, but -32768 would give slightly less than -1 without
    // the clamp.
    return std::max(-1.0f, static_cast<float>(value) / 32767.0f);
}

}  // namespace

Key KeyFromSdl(SDL_Keycode code) {
    // Letters, digits and F1 to F12 are consecutive in SDL, so Key must list them consecutively
    // too: SDLK_d is 3 past SDLK_a and becomes Key::A + 3.
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // Android's back button
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        default:
            return Key::Unknown;
    }
}

void SdlEvents::Open(SDL_Window* window) {
    window_ = window;
    // Stops at the first controller that opens; one that fails leaves controller_ null and the
    // search goes on.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (SDL_IsGameController(i)) {
            OpenController(i);
        }
    }
}

void SdlEvents::Close() {
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        controllerId_ = -1;
    }
    window_ = nullptr;
}

void SdlEvents::OpenController(int deviceIndex) {
    controller_ = SDL_GameControllerOpen(deviceIndex);
    // A device index is good only for opening. Later events name the controller by its instance
    // id, so that is what is kept; -1 matches no device.
    controllerId_ =
        controller_ ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) : -1;
}

void SdlEvents::BeginFrame(int width, int height) {
    // A window can report size 0; at least 1 keeps a zero side out of the canvas conversion.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void SdlEvents::FocusLost() {
    // The lift may go to another window, so slots are freed here. Further motion of such a finger
    // finds no slot and is dropped until it touches again.
    fingerHeld_.fill(false);
    stick_ = Vec2{0.0f};
}

Vec2 SdlEvents::ToCanvas(float x, float y) const {
    const Vec2 screen{static_cast<float>(width_), static_cast<float>(height_)};
    // SDL counts y from the top, the canvas conversion from the bottom: at height 720, y = 0
    // becomes 720.
    return PixelsToCanvas({x, screen.y - y}, screen);
}

Vec2 SdlEvents::MouseToCanvas(int x, int y) const {
    // Mouse positions are in window points; with high-DPI the drawable has more pixels.
    int w = width_, h = height_;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    // In a window 800 points wide with 1600 pixels, x = 100 becomes 200.
    return ToCanvas(
        static_cast<float>(x) * static_cast<float>(width_) / static_cast<float>(w > 0 ? w : 1),
        static_cast<float>(y) * static_cast<float>(height_) / static_cast<float>(h > 0 ? h : 1));
}

int SdlEvents::FingerSlot(SDL_FingerID finger, bool claim) {
    for (int i = 0; i < kFingers; ++i) {
        // The held flag counts too, because a freed slot still contains its last finger's id.
        if (fingerHeld_[static_cast<size_t>(i)] && fingers_[static_cast<size_t>(i)] == finger) {
            return i;
        }
    }
    // Motion or a lift of an unknown finger must not take a slot.
    if (!claim) {
        return -1;
    }
    for (int i = 0; i < kFingers; ++i) {
        if (!fingerHeld_[static_cast<size_t>(i)]) {
            fingerHeld_[static_cast<size_t>(i)] = true;
            fingers_[static_cast<size_t>(i)] = finger;
            return i;
        }
    }
    return -1;  // a tenth finger is ignored
}

void SdlEvents::Handle(const SDL_Event& event, InputRecord& record) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = KeyFromSdl(event.key.keysym.sym);
            // The system repeats a held key; only the first press is recorded.
            if (key != Key::Unknown && !event.key.repeat) {
                event.type == SDL_KEYDOWN ? record.KeyDown(key) : record.KeyUp(key);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. Taking them would record one
            // touch twice, as pointer 0 and as a finger.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                record.PointerDown(0, MouseToCanvas(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Hovering is not recorded: the pointer moves only while the left button is held.
            if (event.motion.which != SDL_TOUCH_MOUSEID &&
                (event.motion.state & SDL_BUTTON_LMASK)) {
                record.PointerMove(0, MouseToCanvas(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                record.PointerUp(0, MouseToCanvas(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) {
                break;
            }
            // Finger positions are fractions of the window: 0.5 across 1280 pixels is 640.
            const Vec2 at = ToCanvas(event.tfinger.x * static_cast<float>(width_),
                                     event.tfinger.y * static_cast<float>(height_));
            // Pointer 0 belongs to the mouse, so slot 0 is pointer 1.
            const int id = 1 + slot;
            if (event.type == SDL_FINGERDOWN) {
                record.PointerDown(id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                record.PointerMove(id, at);
            } else {
                record.PointerUp(id, at);
                // Freed after the lift is recorded; the next new finger takes the lowest free
                // slot.
                fingerHeld_[static_cast<size_t>(slot)] = false;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Sticks of other controllers are ignored.
            if (event.caxis.which != controllerId_) {
                break;
            }
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stick_.x = StickAxis(event.caxis.value);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stick_.y = -StickAxis(event.caxis.value);  // SDL's y grows downwards
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.which == controllerId_) {
                const Key key = KeyFromButton(event.cbutton.button);
                if (key != Key::Unknown) {
                    event.type == SDL_CONTROLLERBUTTONDOWN ? record.KeyDown(key)
                                                           : record.KeyUp(key);
                }
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // A second controller is left alone while one is open. In this event `which` is a
            // device index, as OpenController expects.
            if (!controller_) {
                OpenController(event.cdevice.which);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is an instance id, unlike in the added event.
            if (controller_ && event.cdevice.which == controllerId_) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                controllerId_ = -1;
                // Without this the last tilt would persist, as no centring event can follow.
                stick_ = Vec2{0.0f};
            }
            break;
        default:
            break;
    }
}

}  // namespace gw::sdl
