#pragma once
// Parts of the screen that floating world cards (damage numbers) must not cover: put a
// ScreenKeepOut on a UI object of a screen canvas (a HUD bar, the joystick) and every
// world canvas with `keepOnScreen` is drawn clear of its laid-out rectangle and inside the
// screen. Only the drawing moves: the card's object stays where the game put it, so what
// is drawn never feeds back into the rules.
//
// Usage:
//   healthBar.AddComponent<ScreenKeepOut>();
//   numberCanvas.keepOnScreen = true;
//   ScreenKeepOut::Collect(runtime, screen, rects);       // the renderer, once a frame
//   Vec2 shift;
//   if (PlaceClear(card, screenRect, rects, &shift)) { draw the card moved by shift; }

#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectTransform.h"

namespace gw {

class Runtime;

class ScreenKeepOut : public Component {
  public:
    // The screen rectangles (pixels, origin bottom-left) of every active keep-out of
    // `runtime` laid out at `screenSize` now. `out` is cleared first and reused, so a warm
    // call allocates nothing.
    static void Collect(const Runtime& runtime, Vec2 screenSize, std::vector<Rect>& out);

    void OnEnable() override;

  private:
    long long registration_ = 0;
};

// The smallest shift found that puts `card` inside `screen` and off every rectangle of
// `keepOuts`, trying each way out of each rectangle it covers; false when the card fits
// nowhere near (larger than the screen's free part), and then it should not be drawn.
bool PlaceClear(const Rect& card, const Rect& screen, const std::vector<Rect>& keepOuts,
                Vec2* shift);

}  // namespace gw
