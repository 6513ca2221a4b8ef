#pragma once
// The level-up card menu and the two ability icon lines of the battle HUD, wired to a
// BuffUI: three cards on a modal over the battle (stacked in portrait, side by side in
// landscape, where the layout picks the row and the panel's landscape size), a caption above them,
// and under the level bar one line of slots for the active and one for the passive abilities.
//
// Look values (title colours by kind, stars, the empty slot, slot size) come from
// content/abilities/cards.json.
//
// Usage (inside the battle builder's build scope):
//   CardMenuContent look;
//   LoadCardMenuContent(folder + "/abilities/cards.json", look, error);
//   BuffUI& ui = BuildCardMenu(runtime, scene.hud, look);
//   controller.buffUI = ui;

#include <array>
#include <string>
#include <vector>

#include "abilities/Buff.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace gw {

class BuffUI;
class Runtime;
class UiKit;
struct BattleHud;

struct CardMenuContent {
    std::vector<Color> titleBGColors{Color::FromBytes(232, 80, 64), Color::FromBytes(64, 140, 232),
                                     Color::FromBytes(240, 170, 40),
                                     Color::FromBytes(122, 130, 150)};
    std::array<std::string, 2> starSprites{"glyph:\xE2\x98\x86", "glyph:\xE2\x98\x85"};
    std::array<Color, 2> starColors{Color::FromBytes(150, 150, 160), Color::FromBytes(255, 196, 0)};
    BuffIcon emptySlot{"", Color::White(), Color{1.0f, 1.0f, 1.0f, 0.15f}, "round",
                       "", Color::White()};
    int slots = 6;
    float iconSize = 84.0f;
    float iconSpacing = 10.0f;
    Color focusColor = Color::FromBytes(255, 224, 102);
    Color captionColor = Color::White();
    // Landscape sets the three cards side by side, each this size (canvas units), and lets
    // the panel grow up to `landscapeMaxScale` into the room above the joystick's band, so
    // the cards read about as large as upright.
    Vec2 landscapeCardSize{760.0f, 400.0f};
    float landscapeMaxScale = 1.5f;
    // The pad's stick steps the highlight past `stickPush` once it came back inside
    // `stickRest` (deflection, 0..1).
    float stickPush = 0.5f;
    float stickRest = 0.3f;
};

// False with `error` naming the file and field; `out` keeps the shipped values then.
bool LoadCardMenuContent(const std::string& path, CardMenuContent& out, std::string& error);

// The card menu on its own screen above the HUD, the icon lines on the HUD's screen under
// its top rows.
BuffUI& BuildCardMenu(Runtime& runtime, const BattleHud& hud, const CardMenuContent& content,
                      const UiKit& kit);

}  // namespace gw
