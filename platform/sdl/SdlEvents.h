#pragma once
// Turns SDL's events into the frame's input record: the mouse acts as one finger, touches
// as fingers, keys map onto Key, and the first game controller's left stick and buttons
// feed the same axes and keys the keyboard does: d-pad = arrow keys, A = Enter,
// B and Start = Escape. Pointer positions go into the record in canvas units.

#include <SDL2/SDL.h>

#include <array>

#include "platform/input/InputRecord.h"
#include "platform/input/Key.h"
#include "platform/math/Vector.h"

namespace gw::sdl {

// The game's key for an SDL key code, Key::Unknown for keys the game does not know.
Key KeyFromSdl(SDL_Keycode code);

class SdlEvents {
  public:
    void Open(SDL_Window* window);
    void Close();
    // Called before the frame's events, with the drawable size in pixels.
    void BeginFrame(int width, int height);
    void Handle(const SDL_Event& event, InputRecord& record);
    // Every held finger and the stick are forgotten (the record's focus change makes the
    // game let go of them too).
    void FocusLost();
    Vec2 Stick() const { return stick_; }

    // Pointer 0 is the mouse; fingers take 1 .. kFingers while they touch.
    static constexpr int kFingers = 9;

  private:
    void OpenController(int deviceIndex);
    int FingerSlot(SDL_FingerID finger, bool claim);
    // Drawable pixels, origin top-left, to canvas units, origin bottom-left.
    Vec2 ToCanvas(float x, float y) const;
    Vec2 MouseToCanvas(int x, int y) const;

    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
    SDL_Window* window_ = nullptr;
    int width_ = 1, height_ = 1;
    std::array<SDL_FingerID, kFingers> fingers_{};
    std::array<bool, kFingers> fingerHeld_{};
    Vec2 stick_{0.0f};
};

}  // namespace gw::sdl
