/*
 * Reads the look of the level-up menu from a content file and builds the menu: a modal with three
 * ability cards on its own screen, and two lines of ability slots on the HUD. The loader gathers
 * values in a local copy and hands it over only if the whole file passed. The builder creates the
 * widgets through the kit and links them to one BuffUI, which is also where a card press ends up.
 * Building ends with the modal hidden.
 */
#include "scenes/CardMenu.h"

#include "abilities/AbilityBox.h"
#include "abilities/BuffContent.h"
#include "abilities/BuffUI.h"
#include "platform/content/Content.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/Hud.h"
#include "scenes/UiKit.h"

namespace gw {

// Problems are noted with Fail and reading goes on; the single Ok check at the end decides. Until
// then `out` is not touched, so a bad file leaves the caller's values as they were.
bool LoadCardMenuContent(const std::string& path, CardMenuContent& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    CardMenuContent c;
    // push_back adds to what is there: without the clear, four colours from the file would follow
    // the four shipped ones and the count check would see eight.
    c.titleBGColors.clear();
    for (const ContentNode& colour : root.Array("titleBGColors")) {
        // White stands in for an unreadable colour and keeps the list at its full length, so one
        // bad entry is not reported as a wrong count as well.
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
    // Only a list of exactly two replaces the shipped pair; index 0 is the empty star, index 1 the
    // filled one.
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
    // The glyph, its colour and the shape have fallbacks here; the background is read without one.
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
    const ContentNode landscape = root.Object("landscape");
    const std::vector<float> cardSize = landscape.FloatArray("cardSize", 100.0f, 2000.0f);
    if (cardSize.size() == 2) {
        c.landscapeCardSize = {cardSize[0], cardSize[1]};
    } else {
        landscape.Fail("cardSize", "expected [width, height] in canvas units");
    }
    c.landscapeMaxScale = landscape.Float("maxScale", 1.0f, 4.0f);
    const ContentNode stick = root.Object("stick");
    c.stickRest = stick.Float("rest", 0.05f, 0.95f);
    c.stickPush = stick.Float("push", 0.05f, 1.0f);
    // Equal values are refused too: with rest and push both at 0.3, a stick hovering there would
    // flip between returned and pushed at the slightest movement.
    if (c.stickPush <= c.stickRest) {
        stick.Fail("push", "expected more than rest, so a push and a return are told apart");
    }
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    out = c;
    return true;
}

namespace {

constexpr float kFocusWidth = 10.0f;  // the keyboard highlight's border, canvas units

// The picture of an ability from kit images: the coloured shape, the glyph over it and the
// badge in its top-right corner.
AbilityIcon& MakeIcon(const UiKit& kit, Image& back, float size) {
    GameObject& object = back.gameObject();
    auto& icon = object.AddComponent<AbilityIcon>();
    icon.background = back;
    icon.glyph = kit.Icon(object, "", Color::White(), {Anchor::Center, Vec2(size * 0.7f)});
    icon.badge = kit.Icon(object, "", Color::White(),
                          {Anchor::BottomRight, Vec2(size * 0.4f), Vec2(size * -0.1f)});
    return icon;
}

// A border drawn over the card's edge, shown on the card Enter would take.
GameObject& MakeFocusFrame(const UiKit& kit, GameObject& card, Color color) {
    // The frame is a child stretched over the card, so it follows the card's size in portrait and
    // in landscape. In each strip's size the 0 is the side its anchor stretches.
    GameObject& frame = kit.Group(card, {Anchor::Stretch}, "Focus");
    kit.Image(frame, "", color, {Anchor::TopStretch, {0.0f, kFocusWidth}});
    kit.Image(frame, "", color, {Anchor::BottomStretch, {0.0f, kFocusWidth}});
    kit.Image(frame, "", color, {Anchor::LeftStretch, {kFocusWidth, 0.0f}});
    kit.Image(frame, "", color, {Anchor::RightStretch, {kFocusWidth, 0.0f}});
    frame.SetActive(false);
    return frame;
}

// One line of `content.slots` empty slots, left to right.
std::vector<Handle<AbilityIcon>> MakeIconLine(const UiKit& kit, GameObject& lines, int row,
                                              const CardMenuContent& content) {
    std::vector<Handle<AbilityIcon>> slots;
    // The distance from one slot's edge to the next, used across and down: with 84 and 10 it is
    // 94, so slot 2 of row 1 sits at (188, 94).
    const float step = content.iconSize + content.iconSpacing;
    for (int i = 0; i < content.slots; ++i) {
        Image& back = kit.Image(lines, content.emptySlot.shape, content.emptySlot.background,
                                {Anchor::TopLeft,
                                 Vec2(content.iconSize),
                                 {static_cast<float>(i) * step, static_cast<float>(row) * step}});
        back.gameObject().SetName(row == 0 ? "ActiveSlot" : "PassiveSlot");
        AbilityIcon& icon = MakeIcon(kit, back, content.iconSize);
        icon.SetIcon(content.emptySlot);
        // Added left to right, so an index in the list is the slot's place in the line.
        slots.emplace_back(icon);
    }
    return slots;
}

// Below the HUD's top rows (the clock is the lowest of them).
float BelowTopRows(const BattleHud& hud) {
    // With no clock, or no rect on it, the lines start at the top edge plus the margin the caller
    // adds.
    if (!hud.clock) {
        return 0.0f;
    }
    const auto* rect = hud.clock->gameObject().GetComponent<RectTransform>();
    // The anchored y is negative below the top edge, hence the sign change: a clock at y -60 that
    // is 40 high ends 100 units down.
    return rect ? -rect->anchoredPosition.y + rect->sizeDelta.y : 0.0f;
}

}  // namespace

BuffUI& BuildCardMenu(Runtime& runtime, const BattleHud& hud, const CardMenuContent& content,
                      const UiKit& kit) {
    // Above the HUD, so while the menu shows nothing below it takes a press.
    const UiScreen screen = kit.Screen(runtime, "CardMenu", 10);
    // The component sits on the screen's root and not on the modal, so hiding the modal does not
    // switch the component off with it.
    auto& ui = screen.root->AddComponent<BuffUI>();
    ui.titleBGColors = content.titleBGColors;
    ui.starSprites = content.starSprites;
    ui.transparentSprite = content.emptySlot;
    ui.stickPush = content.stickPush;
    ui.stickRest = content.stickRest;

    const UiModal modal = kit.Modal(screen, {Anchor::Top, {960.0f, 0.0f}, {0.0f, 40.0f}});
    Label& caption = kit.Label(*modal.panel, ui.levelStr + "2", TextStyle::Heading);
    caption.SetColor(content.captionColor);
    ui.levelText = caption;
    GameObject& list = kit.List(*modal.panel, ListStyle::Cards);
    // The press callbacks capture this handle instead of a reference, so a press that arrives
    // after the BuffUI is gone does nothing.
    const Handle<BuffUI> menu(ui);
    // The level stars of a card: one per level, the rest of the kit's row hidden.
    constexpr size_t kStars = 4;
    for (int i = 0; i < 3; ++i) {
        const UiCard card = kit.Card(list, i, [menu](int n) {
            if (BuffUI* m = menu.Get()) {
                m->OnClickAbility(n);
            }
        });
        card.object->SetName("AbilityBox" + std::to_string(i));
        card.description->wrap = true;
        // Room for any ability's title and text up front, so showing a card in the middle
        // of a battle copies into it instead of allocating.
        constexpr size_t kCardTextRoom = 256;
        card.title->ReserveText(kCardTextRoom);
        card.description->ReserveText(kCardTextRoom);
        auto& box = card.object->AddComponent<AbilityBox>();
        box.abilityNameTMP = *card.title;
        box.abilityDescriptionTMP = *card.description;
        box.abilityBoxTitleImage = *card.titleBand;
        // The kit puts the icon inside a tile, and the tile's Image serves as the coloured
        // background. If the parent has no Image, the card gets no AbilityIcon and `abilityImage`
        // stays unset.
        auto* tile = card.icon->gameObject().transform().Parent();
        Image* back = tile ? tile->gameObject().GetComponent<Image>() : nullptr;
        if (back) {
            auto& icon = back->gameObject().AddComponent<AbilityIcon>();
            icon.background = *back;
            icon.glyph = *card.icon;
            const float size = kit.Styles().card.iconSize;
            icon.badge = kit.Icon(back->gameObject(), "", Color::White(),
                                  {Anchor::BottomRight, Vec2(size * 0.34f), Vec2(size * -0.08f)});
            box.abilityImage = icon;
        }
        for (size_t s = 0; s < card.stars.size(); ++s) {
            if (s < kStars) {
                box.stars.emplace_back(*card.stars[s]);
            } else {
                card.stars[s]->gameObject().SetActive(false);
            }
        }
        box.starColors = content.starColors;
        // Box and frame are added in the same pass, so one index means the same card in both
        // lists.
        ui.abilityBoxes.emplace_back(box);
        ui.focusFrames.emplace_back(MakeFocusFrame(kit, *card.object, content.focusColor));
    }
    kit.FitHeight(list);
    kit.FitHeight(*modal.panel);
    // Turned on its side the screen is short and wide: the cards sit in a row, each
    // shaped for it, and the panel grows into the room that leaves, short of the screen's
    // side edges by the kit's margin.
    if (Transform* above = modal.panel->transform().Parent()) {
        const float margin = kit.Styles().edgeMargin;
        GameObject& room =
            kit.Group(above->gameObject(), {Anchor::Stretch, {}, {margin, 0.0f}}, "CardRoom");
        modal.panel->transform().SetParent(&room.transform(), false);
    }
    auto* listRect = list.GetComponent<RectTransform>();
    auto* panelRect = modal.panel->GetComponent<RectTransform>();
    auto* row = list.GetComponent<VerticalLayoutGroup>();
    const auto* stack = modal.panel->GetComponent<VerticalLayoutGroup>();
    if (listRect && panelRect && row && stack) {
        row->rowInLandscape = true;
        // Three cards of 760 with a spacing of, say, 20 make a row of 760 * 3 + 20 * 2 = 2320
        // units; there is one gap fewer than there are cards.
        const float cards = static_cast<float>(ui.abilityBoxes.size());
        const Vec2 card = content.landscapeCardSize;
        listRect->landscape =
            LandscapeRect{{card.x * cards + row->spacing * (cards - 1.0f), card.y}};
        // This reads the landscape size just given to the list, so the list has to be set before
        // the panel. The panel is wider than the row by its own left and right padding.
        const float rowWidth =
            listRect->landscape->sizeDelta.x + stack->padding.left + stack->padding.right;
        panelRect->landscape =
            LandscapeRect{{rowWidth, stack->PreferredHeight(true)}, content.landscapeMaxScale};
    }
    modal.Show(false);
    // BuffUI gets the whole modal object, not just the panel inside it.
    ui.cardBuffPanel = *modal.object;

    // The icon lines: actives on top, passives under them, at the left under the top rows.
    if (hud.screen.safe) {
        // With the shipped sizes the group is 94 * 6 = 564 wide, which includes a gap after the
        // last slot, and 94 + 84 = 178 high for the two rows. Without a safe area on the HUD no
        // lines are made and both image lists are left alone.
        const float step = content.iconSize + content.iconSpacing;
        const float margin = kit.Styles().edgeMargin;
        GameObject& lines =
            kit.Group(*hud.screen.safe,
                      {Anchor::TopLeft,
                       {step * static_cast<float>(content.slots), step + content.iconSize},
                       {margin, BelowTopRows(hud) + margin * 0.5f}},
                      "AbilityLines");
        ui.activeImages = MakeIconLine(kit, lines, 0, content);
        ui.passiveImages = MakeIconLine(kit, lines, 1, content);
    }
    return ui;
}

}  // namespace gw
