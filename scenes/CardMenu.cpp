#include "scenes/CardMenu.h"

#include "abilities/AbilityBox.h"
#include "abilities/BuffContent.h"
#include "abilities/BuffUI.h"
#include "platform/content/Content.h"
#include "platform/runtime/Runtime.h"
#include "scenes/Hud.h"

namespace gw {

bool LoadCardMenuContent(const std::string& path, CardMenuContent& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    CardMenuContent c;
    c.titleBGColors.clear();
    for (const ContentNode& colour : root.Array("titleBGColors")) {
        c.titleBGColors.push_back(Color::FromHex(colour.AsString()).value_or(Color::White()));
        if (!Color::FromHex(colour.AsString())) {
            root.Fail("titleBGColors",
                      "expected colours \"#RRGGBB\", found \"" + colour.AsString() + "\"");
        }
    }
    if (root.Has("titleBGColors") &&
        c.titleBGColors.size() != static_cast<size_t>(EnumCount<BuffType>::value)) {
        root.Fail("titleBGColors", "expected one colour per kind (Active, Passive, Gun, Other)");
    }
    const std::vector<ContentNode> stars = root.Array("starSprites");
    if (stars.size() == 2) {
        c.starSprites = {stars[0].AsString(), stars[1].AsString()};
    } else if (root.Has("starSprites")) {
        root.Fail("starSprites", "expected the empty star, then the filled star");
    }
    const std::vector<ContentNode> starColors = root.Array("starColors");
    if (starColors.size() == 2) {
        for (size_t i = 0; i < 2; ++i) {
            const auto colour = Color::FromHex(starColors[i].AsString());
            if (!colour) {
                root.Fail("starColors", "expected colours \"#RRGGBB\"");
            }
            c.starColors[i] = colour.value_or(Color::White());
        }
    } else if (root.Has("starColors")) {
        root.Fail("starColors", "expected the empty star's colour, then the filled star's");
    }
    const ContentNode empty = root.Object("emptySlot");
    c.emptySlot.glyph = empty.StringOr("glyph", "");
    c.emptySlot.glyphColor = empty.ColorOr("glyphColor", Color::White());
    c.emptySlot.background = empty.ColorValue("background");
    c.emptySlot.shape = empty.StringOr("shape", "round");
    c.slots = root.Int("slots", 6, 12);  // the controller's lines hold six
    c.iconSize = root.Float("iconSize", 24.0f, 300.0f);
    c.iconSpacing = root.Float("iconSpacing", 0.0f, 100.0f);
    c.focusColor = root.ColorValue("focusColor");
    c.captionColor = root.ColorValue("captionColor");
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    out = c;
    return true;
}

BuffUI& BuildCardMenu(Runtime& runtime, const BattleHud& hud, const CardMenuContent& content) {
    GameObject& root = runtime.CreateObject("CardMenu");
    auto& ui = root.AddComponent<BuffUI>();
    ui.titleBGColors = content.titleBGColors;
    ui.starSprites = content.starSprites;
    ui.transparentSprite = content.emptySlot;
    GameObject& panel = runtime.CreateObject("CardPanel", &root.transform());
    panel.SetActive(false);
    ui.cardBuffPanel = panel;
    (void)hud;
    return ui;
}

}  // namespace gw
