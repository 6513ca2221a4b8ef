#pragma once
// The scripted backend: drives the input facade from code (tests, the autoplay bot, the
// headless game) through the same paths a real backend uses, so a scripted tap on a button
// goes through the UI hit test like a finger.
//
// Usage:
//   ScriptedInput script;                    // sets the screen size
//   script.SetAxes({1, 0});                  // steer right
//   script.TapObject(*continueButton);       // press and release on its centre
//   script.Tap({540, 1800});                 // window pixels, origin top-left

#include "platform/input/Input.h"
#include "platform/math/Vector.h"

namespace gw {

class GameObject;

class ScriptedInput {
  public:
    explicit ScriptedInput(Vec2 screenSize = {1080.0f, 1920.0f});

    void SetAxes(Vec2 axes) { Input::SetScriptedAxes(axes); }
    void PressKey(Key key) { Input::FeedKey(key, true); }
    void ReleaseKey(Key key) { Input::FeedKey(key, false); }
    // Press and release in one go (GetKeyDown is true in the next frame).
    void TapKey(Key key);

    // Window pixels, origin top-left (as a real backend feeds them).
    void Down(int pointerId, Vec2 windowPosition) {
        Input::FeedPointerDown(pointerId, windowPosition);
    }
    void Move(int pointerId, Vec2 windowPosition) {
        Input::FeedPointerMove(pointerId, windowPosition);
    }
    void Up(int pointerId, Vec2 windowPosition) { Input::FeedPointerUp(pointerId, windowPosition); }
    void Tap(Vec2 windowPosition, int pointerId = 0);
    // Taps the centre of a UI object's rectangle at the current screen size; false when the
    // object is not laid out on an active screen canvas (inactive, or no canvas above it).
    bool TapObject(const GameObject& object, int pointerId = 0);
    // Window position of a UI object's centre (same conditions as TapObject).
    bool CenterOf(const GameObject& object, Vec2* windowPosition) const;
};

}  // namespace gw
