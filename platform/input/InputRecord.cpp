/*
 * Builds per-frame input records and plays stored ones back. The event helpers append in call
 * order, so `events` keeps the sequence of presses, moves and keys. Both coordinate conversions
 * share one scale, which makes them inverses at the same screen size.
 */
#include "platform/input/InputRecord.h"

#include "platform/ui/Canvas.h"

namespace gw {

void InputRecord::Clear() {
    frame = 0;
    deltaSeconds = 0.0;
    screenSize = {0.0f, 0.0f};
    focused = true;
    visible = true;
    quit = false;
    padStick = {0.0f, 0.0f};
    events.clear();
}

void InputRecord::PointerDown(int32_t id, Vec2 canvas) {
    events.push_back({InputEventType::PointerDown, id, Key::Unknown, canvas});
}
void InputRecord::PointerMove(int32_t id, Vec2 canvas) {
    events.push_back({InputEventType::PointerMove, id, Key::Unknown, canvas});
}
void InputRecord::PointerUp(int32_t id, Vec2 canvas) {
    events.push_back({InputEventType::PointerUp, id, Key::Unknown, canvas});
}
void InputRecord::KeyDown(Key key) {
    events.push_back({InputEventType::KeyDown, 0, key, {0.0f, 0.0f}});
}
void InputRecord::KeyUp(Key key) {
    events.push_back({InputEventType::KeyUp, 0, key, {0.0f, 0.0f}});
}

float ReferenceCanvasScale(Vec2 screenSize) {
    return Canvas::ScaleFactorFor({kReferenceCanvasWidth, kReferenceCanvasHeight},
                                  kReferenceCanvasScaleMode, kReferenceCanvasMatch, screenSize);
}

Vec2 PixelsToCanvas(Vec2 pixels, Vec2 screenSize) {
    return pixels / ReferenceCanvasScale(screenSize);
}

Vec2 CanvasToPixels(Vec2 canvas, Vec2 screenSize) {
    return canvas * ReferenceCanvasScale(screenSize);
}

void RecordedInput::Pump(InputRecord& record) {
    if (next_ < records_.size()) {
        // Overwrites the whole record, including anything the caller had already put in it.
        record = records_[next_++];
        // A record without a size leaves lastSize_ alone: after 540 x 960 and then 0 x 0, the tail
        // still reports 540 x 960.
        if (record.screenSize.x > 0.0f && record.screenSize.y > 0.0f) {
            lastSize_ = record.screenSize;
        }
        return;
    }
    // Events are not touched here; the tail is empty because the caller cleared the record.
    record.screenSize = lastSize_;
    record.quit = quitAtEnd_;
}

}  // namespace gw
