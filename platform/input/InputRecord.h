#pragma once
// One frame's input as plain data: everything the platform layer saw since the previous
// frame, in the order it happened. The window backend fills one per frame, a replay reads
// them from a file, a test writes them by hand; the app hands the record to the runtime,
// which applies it at the start of the frame (UI presses, joystick, keys), so nothing the
// game does runs from inside the operating system's event pumping and a stream of records
// replays a run exactly.
//
// Pointer positions are in canvas units of the reference canvas (a default screen Canvas:
// 1080 x 1920 portrait, scaled to the screen), origin bottom-left, y up; the record's
// screen size says how they map to pixels, so a press on a button's canvas coordinates
// lands on that button. Pointer 0 is the mouse, 1 and up are touch fingers.
//
// Usage:
//   InputRecord record;
//   record.screenSize = {540, 960};
//   record.PointerDown(0, {540, 400});
//   record.PointerUp(0, {540, 400});
//   record.KeyDown(Key::Escape);

#include <cstdint>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Vector.h"

namespace gw {

enum class InputEventType : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

struct InputEvent {
    InputEventType type = InputEventType::PointerDown;
    int32_t pointerId = 0;   // pointer events
    Key key = Key::Unknown;  // key events
    Vec2 position{0.0f};     // pointer events: canvas units, origin bottom-left, y up
};

struct InputRecord {
    int64_t frame = 0;          // the frame it belongs to (set by the app)
    double deltaSeconds = 0.0;  // real seconds since the previous frame; 0: the app's clock
    Vec2 screenSize{0.0f};      // drawable pixels; 0 keeps the size of the previous frame
    bool focused = true;        // the window is in front (a background window pauses)
    bool visible = true;        // not minimised (nothing is drawn while hidden)
    bool quit = false;          // the player closed the window
    Vec2 padStick{0.0f};        // the gamepad's left stick, raw, y up
    std::vector<InputEvent> events;

    // Empties the record but keeps its memory, so a warm frame allocates nothing.
    void Clear();
    void PointerDown(int32_t id, Vec2 canvas);
    void PointerMove(int32_t id, Vec2 canvas);
    void PointerUp(int32_t id, Vec2 canvas);
    void KeyDown(Key key);
    void KeyUp(Key key);
};

// Pixels of the reference canvas per canvas unit at `screenSize`.
float ReferenceCanvasScale(Vec2 screenSize);
// Screen pixels (origin bottom-left) to canvas units and back, at `screenSize`.
Vec2 PixelsToCanvas(Vec2 pixels, Vec2 screenSize);
Vec2 CanvasToPixels(Vec2 canvas, Vec2 screenSize);

// Where the records come from: the window, a replay, a script, or nothing (headless).
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Adds what happened since the last call to `record` (cleared by the caller). Never
    // waits for events.
    virtual void Pump(InputRecord& record) = 0;
};

// Headless runs: a fixed screen in front, no events.
class NullInput final : public InputSource {
  public:
    explicit NullInput(Vec2 screenSize = {1080.0f, 1920.0f}) : screenSize_(screenSize) {}
    void Pump(InputRecord& record) override { record.screenSize = screenSize_; }

  private:
    Vec2 screenSize_;
};

// Plays recorded frames back in order; after the last one, frames with no events at the
// last screen size (and `quit` when `quitAtEnd`).
class RecordedInput final : public InputSource {
  public:
    explicit RecordedInput(std::vector<InputRecord> records, bool quitAtEnd = false)
        : records_(std::move(records)), quitAtEnd_(quitAtEnd) {}
    void Pump(InputRecord& record) override;
    bool Done() const { return next_ >= records_.size(); }

  private:
    std::vector<InputRecord> records_;
    size_t next_ = 0;
    Vec2 lastSize_{0.0f};
    bool quitAtEnd_ = false;
};

}  // namespace gw
