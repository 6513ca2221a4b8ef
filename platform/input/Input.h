#pragma once
// The input state of the process: keys, pointers (mouse and touch fingers), the gamepad's
// left stick and the on-screen joysticks, fed by input records (the window, a replay, a
// script) or directly (tests, the bot) and read by the game through this facade.
//
// Frame rules: the app pumps its input source into an InputRecord between frames; the
// runtime then runs InputFrame at the start of the frame:
//   Input::Apply(record);  // presses reach the UI here, inside the frame
//   Input::BeginFrame();   // key and pointer edges fed since the last frame become "this frame"
//   ... the frame ...      // the game reads GetAxis / GetKeyDown / GetKey
//   Input::EndFrame();     // this frame's edges are spent
// So GetKeyDown is true in exactly one frame per press, even when the key went down and
// up within one poll, and a press fed in the middle of a frame (the bot) counts next frame.
//
// Axes "Horizontal" and "Vertical" in [-1, 1] combine the keyboard (A/D and Left/Right,
// W/S and Up/Down), the gamepad's left stick, the active on-screen joysticks and the
// scripted axes: per axis the source with the largest magnitude wins, so any one of them
// steers alone and desktop players need no mouse.
//
// Records carry pointer positions in canvas units (see InputRecord); the Feed* calls take
// window pixels with the origin at the top-left, as an operating system reports them. The
// facade turns both into UI space (pixels, origin bottom-left, y up) at the screen size,
// and hands presses to the UI first (buttons, toggles, joysticks; see PointerDispatcher).

#include <string_view>

#include "platform/input/InputRecord.h"
#include "platform/input/Key.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PointerDispatcher.h"

namespace gw {

struct PointerState {
    int id = -1;          // -1: the slot is free
    Vec2 position{0.0f};  // UI space: pixels, origin bottom-left, y up
    bool held = false;
    bool overUi = false;  // the press landed on a UI raycast target
};

class Input {
  public:
    static constexpr int kMaxPointers = PointerDispatcher::kMaxPointers;

    // --- Backend side ---
    // Size of the area pointer positions are measured in (and the UI is laid out for).
    static void SetScreenSize(Vec2 size);
    static Vec2 ScreenSize();
    // A repeated down (auto-repeat) while held is ignored.
    static void FeedKey(Key key, bool down);
    static void FeedPointerDown(int pointerId, Vec2 windowPosition);
    static void FeedPointerMove(int pointerId, Vec2 windowPosition);
    static void FeedPointerUp(int pointerId, Vec2 windowPosition);
    // The left stick, each axis in [-1, 1], y positive = up / forward.
    static void FeedGamepadStick(Vec2 stick);
    // Axes set directly (the bot, tests); zero when not driven.
    static void SetScriptedAxes(Vec2 axes);
    // Feeds one frame's record: screen size, focus (losing it lets go of everything), the
    // stick, then keys and pointers in the order they happened.
    static void Apply(const InputRecord& record);
    static void BeginFrame();
    static void EndFrame();
    // False from a record that said the window went to the background until one says it
    // came back.
    static bool HasFocus();
    // Lets go of every key, pointer and stick (focus lost); handlers are told.
    static void ReleaseAll();
    // Back to the state of a fresh process (tests); keeps the screen size.
    static void Reset();

    // --- Game side ---
    // "Horizontal" or "Vertical"; 0 for any other name.
    static float GetAxis(std::string_view name);
    static Vec2 GetAxes();
    // The pad's left stick alone, after its dead zone (menus step a highlight with it; the
    // axes above mix it with the keys and the on-screen joystick).
    static Vec2 GetPadStick();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Pointer slots 0 .. kMaxPointers - 1; a free slot has id -1.
    static const PointerState& GetPointerSlot(int index);
    // A press or release of any pointer in this frame.
    static bool AnyPointerDown();

    static float gamepadDeadZone;  // radial, 0..1
    static PointerDispatcher& Dispatcher();

  private:
    static void PointerDownAt(int pointerId, Vec2 ui);
    static void PointerMoveAt(int pointerId, Vec2 ui);
    static void PointerUpAt(int pointerId, Vec2 ui);
};

// Applies a record inside each frame of a runtime: set the record, then run the frame.
//   InputFrame input;
//   runtime.SetFrameInput(&input);
//   source.Pump(input.record);
//   runtime.Frame(dt);
class InputFrame final : public FrameInput {
  public:
    InputRecord record;
    void BeginFrame() override;
    void EndFrame() override;
};

}  // namespace gw
