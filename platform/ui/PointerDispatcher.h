#pragma once
// Routes pointer presses to the UI of the screen canvases: the topmost raycast target
// under the finger on the topmost canvas takes the press; its nearest PointerHandler (on
// the element or an ancestor) gets down, drags and up for that finger. A press on no
// raycast target is not claimed (the game may use it). The input system feeds it; tests
// can drive it directly.
//
// Positions are screen pixels, origin bottom-left, y up.

#include <array>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/PointerHandler.h"

namespace gw {

class PointerDispatcher {
  public:
    static constexpr int kMaxPointers = 10;

    // True when the press landed on UI (a raycast target), whether or not a handler took it.
    bool PointerDown(int pointerId, Vec2 position, Vec2 screenSize);
    void PointerMove(int pointerId, Vec2 position, Vec2 screenSize);
    void PointerUp(int pointerId, Vec2 position, Vec2 screenSize);
    // Drops every press; handlers get OnPointerCancel (scene loads, focus loss).
    void CancelAll();
    // The finger is held and its press landed on UI.
    bool IsPointerOverUi(int pointerId) const;

    // The handler (as its component) the topmost element under `position` routes to, or null.
    Component* HandlerAt(Vec2 position, Vec2 screenSize, PointerEvent* event = nullptr,
                         bool* overUi = nullptr);

  private:
    struct Press {
        int pointerId = -1;
        bool overUi = false;
        Handle<Component> handler;
        PointerEvent event;
    };
    Press* FindPress(int pointerId);
    const Press* FindPress(int pointerId) const;

    std::array<Press, kMaxPointers> presses_{};
    std::vector<Canvas*> canvases_;
    CanvasLayout layout_;
};

// Finds the PointerHandler a component is (null when it is none).
PointerHandler* AsPointerHandler(Component* component);

}  // namespace gw
