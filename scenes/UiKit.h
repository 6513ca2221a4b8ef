#pragma once
// The UI kit: every screen of the game is a page of these calls, read top to bottom as the
// screen looks. Sizes are canvas units of one portrait reference canvas (content/ui.json,
// 1080 x 1920), scaled to the screen so the whole reference always fits (a screen wider
// than the reference matches its height, a narrower one its width), and pages sit inside
// the screen's safe area. Looks (fonts, colours, paddings) come from UiStyles.
//
// Placing: a widget's Place is an anchor preset, a size and a margin. The margin runs
// inward from the anchored edge(s) (a TopRight widget with margin {20, 40} sits 20 from
// the right and 40 below the top); on a centred axis it is a shift (+ right, + up). A
// stretched axis fills the parent less the margin at both ends and ignores its size.
// Panels and lists stack their children from the top down: in them only a child's height
// counts (0 takes the style's height) and the width fills the panel.
//
// Buttons call one handler; give it a named member function of the screen. Handlers run
// inside the frame that applied the press, never inside event pumping.
//
// Usage:
//   UiKit kit(LoadUiStylesOrShipped());
//   UiScreen screen = kit.Screen(runtime, "EndPanel", 10);
//   UiModal modal = kit.Modal(screen, {Anchor::Center, {900, 1300}});
//   kit.Label(*modal.panel, complete ? texts.complete : texts.failed, TextStyle::Title);
//   rewardList = &kit.List(*modal.panel, ListStyle::Rows, {Anchor::TopStretch, {0, 400}});
//   kit.Button(*modal.panel, texts.continueLabel, [this] { OnClickContinue(); });
//   modal.Show(false);

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiStyles.h"

namespace gw {

class Button;
class Canvas;
class GameObject;
class Image;
class Label;
class Runtime;
class Toggle;

enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    TopStretch,     // across the top edge
    MiddleStretch,  // across the middle
    BottomStretch,  // across the bottom edge
    LeftStretch,    // down the left edge
    RightStretch,   // down the right edge
    Stretch,        // the whole parent
};

struct Place {
    Anchor anchor = Anchor::MiddleStretch;
    Vec2 size{0.0f, 0.0f};
    Vec2 margin{0.0f, 0.0f};
};

// Applies a Place to a rectangle (for widgets the kit does not build itself).
void ApplyPlace(RectTransform& rect, const Place& place);

// A screen canvas: `root` covers the whole screen (dim backgrounds, the joystick's touch
// area), `safe` the safe area, where pages anchor.
struct UiScreen {
    Canvas* canvas = nullptr;
    GameObject* root = nullptr;
    GameObject* safe = nullptr;
};

struct UiButton {
    GameObject* object = nullptr;
    Button* button = nullptr;
    Image* background = nullptr;
    Label* label = nullptr;
    Image* icon = nullptr;  // null without an icon
    ButtonStyle style = ButtonStyle::Primary;
};

struct UiBar {
    GameObject* object = nullptr;
    Image* back = nullptr;
    Image* fill = nullptr;  // horizontal fill, 0 empty to 1 full
    Label* label = nullptr;
};

struct UiToggle {
    GameObject* object = nullptr;
    Toggle* toggle = nullptr;
    Label* label = nullptr;
};

// An icon and a number beside it (kills, money, the bank); the label is left-aligned
// after the icon.
struct UiCounter {
    GameObject* object = nullptr;
    Image* icon = nullptr;
    Label* label = nullptr;
};

// A row of equal cells side by side; put one widget in each cell.
struct UiRow {
    GameObject* object = nullptr;
    std::vector<GameObject*> cells;
};

// A card: a coloured title band with the title, an icon on a tile, a line of level stars
// and a description; the whole card is one button.
struct UiCard {
    GameObject* object = nullptr;
    Button* button = nullptr;
    Image* titleBand = nullptr;
    Label* title = nullptr;
    Image* icon = nullptr;
    std::vector<Image*> stars;
    Label* description = nullptr;
};

// A full-screen dim that takes every press, with a panel on it placed in the safe area above
// the joystick's band (shrunk to fit when the screen is too short for it). Build it on its own
// screen with a sorting order above the HUD, so nothing below is hit while it shows.
struct UiModal {
    GameObject* object = nullptr;  // the dim: show and hide the modal through it
    Image* dim = nullptr;
    GameObject* panel = nullptr;  // stacks its children like Panel
    void Show(bool shown) const;
};

class UiKit {
  public:
    explicit UiKit(UiStyles styles);
    const UiStyles& Styles() const { return styles_; }

    // A screen canvas at the reference resolution, keeping the joystick's band when asked.
    UiScreen Screen(Runtime& runtime, std::string_view name, int sortingOrder = 0,
                    bool keepsJoystickZone = false) const;

    // The part of `parent` (a screen's safe area) above the joystick's band: where pages
    // that share the screen with the joystick put their content.
    GameObject& AboveJoystick(GameObject& parent) const;
    // An empty anchored rectangle; its children place themselves freely.
    GameObject& Group(GameObject& parent, const Place& place,
                      std::string_view name = "Group") const;
    // A background in a panel style that stacks its children from the top.
    GameObject& Panel(GameObject& parent, const Place& place,
                      PanelStyle style = PanelStyle::Window) const;
    // A stack of children without a background (reward lines, settings rows, cards).
    GameObject& List(GameObject& parent, ListStyle style, const Place& place = {}) const;
    // Sets the height of a panel or list to what its stacked children need (call it after
    // adding them; for a panel anchored on a vertically centred or edge preset).
    void FitHeight(GameObject& stack) const;
    UiRow Row(GameObject& parent, int cells, const Place& place = {}, float spacing = 0.0f) const;

    gw::Label& Label(GameObject& parent, std::string text, TextStyle style,
                     const Place& place = {}) const;
    // A coloured rectangle or sprite (empty sprite: plain colour). Takes no presses.
    gw::Image& Image(GameObject& parent, std::string_view sprite, Color color,
                     const Place& place) const;
    // A glyph icon such as "glyph:\u2605", square by its size's height.
    gw::Image& Icon(GameObject& parent, std::string_view glyph, Color color,
                    const Place& place) const;

    // A horizontal fill image (0 empty, 1 full) on its own, such as a band over a bar.
    gw::Image& Fill(GameObject& parent, const Place& place, Color color) const;

    UiButton Button(GameObject& parent, std::string text, std::function<void()> onClick,
                    ButtonStyle style = ButtonStyle::Primary, const Place& place = {},
                    std::string_view icon = {}) const;
    // A button that passes its fixed argument (card 0, 1, 2 ...).
    UiButton Button(GameObject& parent, std::string text, int argument,
                    std::function<void(int)> onClick, ButtonStyle style = ButtonStyle::Primary,
                    const Place& place = {}, std::string_view icon = {}) const;

    // A button that cannot be pressed shows the style's disabled colour (a locked gun, a
    // purchase at its top level); it still takes presses so nothing under it reacts.
    void SetInteractable(const UiButton& button, bool interactable) const;

    UiCounter Counter(GameObject& parent, std::string_view icon, Color iconColor,
                      const Place& place = {}, TextStyle text = TextStyle::Counter) const;
    UiBar Bar(GameObject& parent, const Place& place, Color fill, Color back,
              TextStyle text = TextStyle::Bar) const;
    UiToggle Toggle(GameObject& parent, std::string text, std::function<void(bool)> onChange,
                    const Place& place = {}) const;
    UiCard Card(GameObject& parent, int argument, std::function<void(int)> onClick,
                const Place& place = {}) const;
    UiModal Modal(const UiScreen& screen, const Place& panelPlace,
                  PanelStyle style = PanelStyle::Window) const;

  private:
    GameObject& Node(GameObject& parent, std::string_view name, const Place& place) const;
    UiButton ButtonBody(GameObject& parent, std::string text, int argument, ButtonStyle style,
                        const Place& place, std::string_view icon) const;
    UiStyles styles_;
};

// The width a line of `text` (tags removed) takes at `fontSize` in the game's bold face,
// estimated on the high side from its widest glyphs, so a layout that fits it never cuts
// a label. Headless: no font is loaded.
float EstimatedTextWidth(std::string_view text, float fontSize);

}  // namespace gw
