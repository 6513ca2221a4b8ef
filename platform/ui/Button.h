#pragma once
// A button: a press released over it calls its listeners with the button's fixed
// `argument` (card 0, 1, 2 ...). A button that is not interactable still takes the press,
// so nothing below it reacts, but it does not click.
//
// The button needs a raycast target on its object or a child (usually its Image).
//
// Usage:
//   auto& button = card.AddComponent<Button>();
//   button.argument = 2;
//   button.onClick.Subscribe(menu, [&menu](int n) { menu.OnClickAbility(n); });
//   pauseButton.onClick.Subscribe(ui, [&ui](int) { ui.OnClickPause(); });

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/ui/PointerHandler.h"

namespace gw {

class Button : public Component, public PointerHandler {
  public:
    int argument = 0;
    bool interactable = true;
    Event<int> onClick;

    // Clicks as if pressed and released (the bot and tests); nothing when not interactable
    // or inactive.
    void Click();
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool releasedOver) override;
    void OnPointerCancel() override { pressed_ = false; }
    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace gw
