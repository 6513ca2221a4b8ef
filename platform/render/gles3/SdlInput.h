#pragma once
// Turns SDL's events into the game's input: the mouse acts as one finger, touches as
// fingers, keys map onto Key, and the first game controller's left stick and buttons
// feed the same axes and keys the keyboard does: d-pad = arrow keys, A = Enter,
// B and Start = Escape. Positions are fed in drawable pixels, top-left origin.

#include <SDL2/SDL.h>

#include <array>

#include "platform/input/Key.h"
#include "platform/math/Vector.h"

namespace gw::gles3 {

// The game's key for an SDL key code, Key::Unknown for keys the game does not know.
Key KeyFromSdl(SDL_Keycode code);

class SdlInput {
  public:
    void Open(SDL_Window* window);
    void Close();
    // Called before the frame's events, with the drawable size in pixels.
    void BeginFrame(int width, int height);
    void Handle(const SDL_Event& event);
    // Every held key and finger is let go: a press must not stick while the window is away.
    void FocusLost();

    // Pointer 0 is the mouse; fingers take 1 .. kFingers while they touch.
    static constexpr int kFingers = 9;

  private:
    void OpenController(int deviceIndex);
    int FingerSlot(SDL_FingerID finger, bool claim);
    Vec2 MouseToPixels(int x, int y) const;
    void FeedStick();

    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
    SDL_Window* window_ = nullptr;
    int width_ = 1, height_ = 1;
    std::array<SDL_FingerID, kFingers> fingers_{};
    std::array<bool, kFingers> fingerHeld_{};
    Vec2 stick_{0.0f};
};

}  // namespace gw::gles3
