#pragma once
// The look of every screen, read from content/ui.json: the reference canvas, the joystick's
// band, and the text, panel, button, bar, toggle, list, card and modal styles the UI kit
// builds with. The struct starts with the shipped values, so a screen built after a load
// error still opens.
//
// Usage:
//   UiStyles styles;
//   std::string error;
//   if (!LoadUiStyles(ContentPath("ui.json"), styles, error)) { Log::Error(error); }
//   UiKit kit(styles);

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/Label.h"

namespace gw {

// Text styles, by the part they play on a screen.
enum class TextStyle { Title, Heading, Body, Caption, Counter, Bar, Button };
inline constexpr size_t kTextStyleCount = 7;

enum class PanelStyle { Window, Inset, Clear };
inline constexpr size_t kPanelStyleCount = 3;

enum class ButtonStyle { Primary, Secondary, Round };
inline constexpr size_t kButtonStyleCount = 3;

// How a list stacks its children: reward lines and settings rows, or cards.
enum class ListStyle { Rows, Cards };
inline constexpr size_t kListStyleCount = 2;

struct TextLook {
    float fontSize = 48.0f;  // canvas units: the line height
    Color color = Color::White();
    TextAlign alignment = TextAlign::MiddleCenter;
    float height = 64.0f;  // the label's box when a list or panel stacks it
};

struct PanelLook {
    Color color = Color::FromBytes(24, 26, 40, 235);
    std::string sprite = "rounded";
    float padding = 40.0f;
    float spacing = 24.0f;
};

struct ButtonLook {
    Color color = Color::FromBytes(240, 170, 40);
    Color textColor = Color::FromBytes(40, 24, 8);
    Color disabledColor = Color::FromBytes(110, 110, 120);
    std::string sprite = "rounded";
    float height = 150.0f;
    float fontSize = 72.0f;
    float iconSize = 96.0f;
};

struct BarLook {
    float inset = 6.0f;  // the fill sits this far inside the back
    std::string sprite = "round";
};

struct ToggleLook {
    Vec2 size{150.0f, 80.0f};
    Color onColor = Color::FromBytes(76, 200, 106);
    Color offColor = Color::FromBytes(90, 90, 104);
    Color knobColor = Color::White();
};

struct ListLook {
    float spacing = 16.0f;
    float padding = 0.0f;
    float rowHeight = 110.0f;
};

struct CardLook {
    float height = 340.0f;
    float titleHeight = 84.0f;
    float iconSize = 170.0f;
    float starSize = 48.0f;
    int stars = 5;
    Color color = Color::FromBytes(244, 240, 228);
    Color iconBackColor = Color::FromBytes(40, 44, 64);
    Color iconColor = Color::White();
    std::string starSprite = "glyph:\xE2\x98\x85";
    Color starOnColor = Color::FromBytes(255, 196, 0);
    Color starOffColor = Color::FromBytes(150, 150, 160);
    Color descriptionColor = Color::FromBytes(40, 40, 52);
    float descriptionSize = 40.0f;
    // Title band colours by ability kind (active, passive, gun, other), in that order.
    std::vector<Color> titleColors{Color::FromBytes(232, 80, 64), Color::FromBytes(64, 140, 232),
                                   Color::FromBytes(240, 170, 40), Color::FromBytes(120, 190, 80)};
};

struct ModalLook {
    Color dimColor = Color::FromBytes(0, 0, 0, 170);
};

struct UiStyles {
    Vec2 referenceResolution{1080.0f, 1920.0f};  // portrait
    float joystickZoneHeight = 560.0f;           // canvas units above the safe bottom
    float edgeMargin = 28.0f;                    // between the safe area's edge and a widget
    std::array<TextLook, kTextStyleCount> text{};
    std::array<PanelLook, kPanelStyleCount> panel{};
    std::array<ButtonLook, kButtonStyleCount> button{};
    BarLook bar;
    ToggleLook toggle;
    std::array<ListLook, kListStyleCount> list{};
    CardLook card;
    ModalLook modal;

    UiStyles();
    const TextLook& Text(TextStyle s) const { return text[static_cast<size_t>(s)]; }
    const PanelLook& Panel(PanelStyle s) const { return panel[static_cast<size_t>(s)]; }
    const ButtonLook& Button(ButtonStyle s) const { return button[static_cast<size_t>(s)]; }
    const ListLook& List(ListStyle s) const { return list[static_cast<size_t>(s)]; }
};

// Reads `path`; false with `error` naming the file, the field and what was expected, and
// `out` unchanged.
bool LoadUiStyles(const std::string& path, UiStyles& out, std::string& error);
// content/ui.json of the game's content folder (or of `folder` when given); logs a failure
// and answers the shipped styles, so a screen always opens.
UiStyles LoadUiStylesOrShipped(const std::string& folder = {});

}  // namespace gw
