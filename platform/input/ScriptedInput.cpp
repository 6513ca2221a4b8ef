/*
 * Feeds scripted keys and taps into the shared Input facade; object taps find the centre through
 * the canvas layout first, then go in as ordinary pointer events.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasLayout.h"

namespace gw {

ScriptedInput::ScriptedInput(Vec2 screenSize) {
    Input::SetScreenSize(screenSize);
}

void ScriptedInput::TapKey(Key key) {
    Input::FeedKey(key, true);
    Input::FeedKey(key, false);
}

void ScriptedInput::Tap(Vec2 windowPosition, int pointerId) {
    Input::FeedPointerDown(pointerId, windowPosition);
    Input::FeedPointerUp(pointerId, windowPosition);
}

bool ScriptedInput::CenterOf(const GameObject& object, Vec2* windowPosition) const {
    Rect rect;
    if (!ScreenRectOf(object, Input::ScreenSize(), &rect)) {
        return false;
    }
    // The y axis flips from bottom-left to top-left origin: on a 1920 px high screen, a centre at
    // y 400 becomes 1520.
    const Vec2 c = rect.Center();
    *windowPosition = {c.x, Input::ScreenSize().y - c.y};
    return true;
}

bool ScriptedInput::TapObject(const GameObject& object, int pointerId) {
    Vec2 p;
    if (!CenterOf(object, &p)) {
        return false;
    }
    Tap(p, pointerId);
    return true;
}

}  // namespace gw
