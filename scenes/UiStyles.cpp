/*
 * Turns a ui.json file into a UiStyles and holds the built-in looks that stand in when reading
 * fails. LoadUiStyles walks the root node and hands sub-objects to the Read functions, each of
 * which fills one look struct and reports values that break a rule through the node's Fail.
 * Reading doesn't stop at a failure: the readers carry on with placeholders, and file.Ok() is
 * asked once at the end, before anything reaches the caller. Name tables tie the JSON keys to the
 * style enums by position, so both must keep the same order.
 */
#include "scenes/UiStyles.h"

#include <utility>

#include "platform/content/Content.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Canvas.h"

namespace gw {
namespace {

// Indexed by the numeric value of TextStyle: entry 4, "counter", fills the look that
// Text(TextStyle::Counter) returns. Reordering the enum without this table would swap looks
// silently. Raising the count without adding a name leaves a null pointer at the end, which the
// loading loop would pass on as a key.
constexpr const char* kTextNames[kTextStyleCount] = {"title",   "heading", "body",  "caption",
                                                     "counter", "bar",     "button"};
constexpr const char* kPanelNames[kPanelStyleCount] = {"window", "inset", "clear"};
constexpr const char* kButtonNames[kButtonStyleCount] = {"primary", "secondary", "round"};
constexpr const char* kListNames[kListStyleCount] = {"rows", "cards"};

// Sizes are canvas units of the reference canvas; a size beyond it is a typing error.
constexpr float kMaxSize = 4000.0f;

// One accepted spelling of "align" and the enumerator it selects.
struct AlignName {
    const char* name;
    TextAlign align;
};
// "center" is the one spelling that differs from its enumerator, MiddleCenter. A new entry also
// belongs in the list of names written out in ReadAlign's message.
const AlignName kAligns[] = {
    {"upperLeft", TextAlign::UpperLeft},   {"upperCenter", TextAlign::UpperCenter},
    {"upperRight", TextAlign::UpperRight}, {"middleLeft", TextAlign::MiddleLeft},
    {"center", TextAlign::MiddleCenter},   {"middleRight", TextAlign::MiddleRight},
    {"lowerLeft", TextAlign::LowerLeft},   {"lowerCenter", TextAlign::LowerCenter},
    {"lowerRight", TextAlign::LowerRight},
};

// Compares exactly and with case, so "Center" is refused while "center" gives MiddleCenter.
TextAlign ReadAlign(const ContentNode& node, const std::string& key) {
    const std::string name = node.String(key);
    for (const AlignName& a : kAligns) {
        if (name == a.name) {
            return a.align;
        }
    }
    node.Fail(key,
              "expected one of upperLeft, upperCenter, upperRight, middleLeft, center, "
              "middleRight, lowerLeft, lowerCenter, lowerRight, found \"" +
                  name + "\"");
    // A placeholder that lets the remaining fields be read; LoadUiStyles drops the whole result
    // once a failure is recorded.
    return TextAlign::MiddleCenter;
}

// Takes width first, then height: [150, 80] becomes x 150 and y 80.
Vec2 ReadSize(const ContentNode& node, const std::string& key) {
    const std::vector<float> v = node.FloatArray(key, 1.0f, kMaxSize);
    // The count has to be checked before v[0] and v[1] are touched, since a shorter array would be
    // read past its end.
    if (v.size() != 2) {
        node.Fail(key, "expected two sizes [width, height]");
        return {1.0f, 1.0f};
    }
    return {v[0], v[1]};
}

TextLook ReadText(const ContentNode& n) {
    TextLook t;
    t.fontSize = n.Float("fontSize", 8.0f, 400.0f);
    t.color = n.ColorValue("color");
    t.alignment = ReadAlign(n, "align");
    t.height = n.Float("height", 8.0f, kMaxSize);
    // Equal values pass. A fontSize of 64 with a height of 60 fails, while the built-in title, 110
    // in a box of 140, has room to spare.
    if (t.height < t.fontSize) {
        n.Fail("height", "expected at least fontSize, so one line is never cut");
    }
    return t;
}

// Padding and spacing may both be 0, which lets children touch the panel's edge and each other;
// the built-in Clear panel uses a padding of 0.
PanelLook ReadPanel(const ContentNode& n) {
    PanelLook p;
    p.color = n.ColorValue("color");
    p.sprite = n.String("sprite");
    p.padding = n.Float("padding", 0.0f, 400.0f);
    p.spacing = n.Float("spacing", 0.0f, 400.0f);
    return p;
}

ButtonLook ReadButton(const ContentNode& n) {
    ButtonLook b;
    b.color = n.ColorValue("color");
    b.textColor = n.ColorValue("textColor");
    b.disabledColor = n.ColorValue("disabledColor");
    b.sprite = n.String("sprite");
    b.height = n.Float("height", 40.0f, kMaxSize);
    b.fontSize = n.Float("fontSize", 8.0f, 400.0f);
    b.iconSize = n.Float("iconSize", 8.0f, kMaxSize);
    // A rule between two fields, so it runs after both are read: a fontSize of 60 fits a height of
    // 130, but 140 would be refused.
    if (b.fontSize > b.height) {
        n.Fail("fontSize", "expected at most height, so the caption fits the button");
    }
    return b;
}

// Spacing and padding may be 0, but rowHeight starts at 8, so a row read from the file can't
// collapse to nothing.
ListLook ReadList(const ContentNode& n) {
    ListLook l;
    l.spacing = n.Float("spacing", 0.0f, 400.0f);
    l.padding = n.Float("padding", 0.0f, 400.0f);
    l.rowHeight = n.Float("rowHeight", 8.0f, kMaxSize);
    return l;
}

// Reads the card's fields first and then checks how they fit together, because the limits on the
// title band, the stars and the icon depend on the card's height.
CardLook ReadCard(const ContentNode& n) {
    CardLook c;
    c.height = n.Float("height", 40.0f, kMaxSize);
    c.titleHeight = n.Float("titleHeight", 8.0f, kMaxSize);
    c.iconSize = n.Float("iconSize", 8.0f, kMaxSize);
    c.starSize = n.Float("starSize", 4.0f, kMaxSize);
    c.stars = n.Int("stars", 1, 10);
    c.color = n.ColorValue("color");
    c.iconBackColor = n.ColorValue("iconBackColor");
    c.iconColor = n.ColorValue("iconColor");
    c.starSprite = n.String("starSprite");
    c.starOnColor = n.ColorValue("starOnColor");
    c.starOffColor = n.ColorValue("starOffColor");
    c.descriptionColor = n.ColorValue("descriptionColor");
    c.descriptionSize = n.Float("descriptionSize", 8.0f, 400.0f);
    // CardLook starts with four built-in colours. Without this clear, the file's colours would be
    // added after them and the first four would never change.
    c.titleColors.clear();
    for (const ContentNode& colour : n.Array("titleColors")) {
        const std::string text = colour.AsString();
        // A colour that doesn't parse is reported and left out, and the loop goes on to the next
        // one.
        if (auto parsed = Color::FromHex(text)) {
            c.titleColors.push_back(*parsed);
        } else {
            n.Fail("titleColors",
                   "expected colours \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
        }
    }
    // Catches an empty array, and also one in which no entry parsed; in the second case this
    // message comes on top of those from the loop.
    if (c.titleColors.empty()) {
        n.Fail("titleColors", "expected at least one colour (one per ability kind, in order)");
    }
    // With the built-in sizes, 84 for the band plus 48 for the stars makes 132, well within the
    // height of 340.
    if (c.titleHeight + c.starSize > c.height) {
        n.Fail("titleHeight", "expected the title band and the stars to fit the card's height");
    }
    // The built-in card leaves 340 - 84 = 256 below the band, enough for the icon of 170. A band
    // taller than the card makes the difference negative, so any icon then fails here too.
    if (c.iconSize > c.height - c.titleHeight) {
        n.Fail("iconSize", "expected the icon to fit below the title band");
    }
    return c;
}

}  // namespace

// Sets only the styles that differ from the defaults in the look structs: the Window panel, the
// Primary button and the Rows list keep their member initialisers. The braces fill fields in
// declaration order, so {110, white, MiddleCenter, 140} is fontSize, color, alignment, height;
// reordering a struct's fields means reordering these values.
UiStyles::UiStyles() {
    const Color white = Color::White();
    const Color soft = Color::FromBytes(200, 204, 220);
    text[static_cast<size_t>(TextStyle::Title)] = {110.0f, white, TextAlign::MiddleCenter, 140.0f};
    text[static_cast<size_t>(TextStyle::Heading)] = {64.0f, white, TextAlign::MiddleCenter, 84.0f};
    text[static_cast<size_t>(TextStyle::Body)] = {46.0f, white, TextAlign::MiddleLeft, 64.0f};
    text[static_cast<size_t>(TextStyle::Caption)] = {36.0f, soft, TextAlign::MiddleCenter, 48.0f};
    text[static_cast<size_t>(TextStyle::Counter)] = {60.0f, white, TextAlign::MiddleLeft, 80.0f};
    text[static_cast<size_t>(TextStyle::Bar)] = {38.0f, white, TextAlign::MiddleCenter, 48.0f};
    text[static_cast<size_t>(TextStyle::Button)] = {72.0f, white, TextAlign::MiddleCenter, 96.0f};
    panel[static_cast<size_t>(PanelStyle::Inset)] = {Color::FromBytes(12, 14, 24, 200), "rounded",
                                                     24.0f, 16.0f};
    panel[static_cast<size_t>(PanelStyle::Clear)] = {Color::Clear(), "", 0.0f, 16.0f};
    button[static_cast<size_t>(ButtonStyle::Secondary)] = {Color::FromBytes(70, 76, 100),
                                                           white,
                                                           Color::FromBytes(110, 110, 120),
                                                           "rounded",
                                                           130.0f,
                                                           60.0f,
                                                           84.0f};
    button[static_cast<size_t>(ButtonStyle::Round)] = {Color::FromBytes(28, 28, 36, 224),
                                                       white,
                                                       Color::FromBytes(110, 110, 120),
                                                       "round",
                                                       120.0f,
                                                       64.0f,
                                                       72.0f};
    // Spacing 28, padding 0 and rowHeight 340, the last equal to CardLook's default height; change
    // the two together.
    list[static_cast<size_t>(ListStyle::Cards)] = {28.0f, 0.0f, 340.0f};
}

bool LoadUiStyles(const std::string& path, UiStyles& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    // Everything is read into this local copy, which is what keeps `out` unchanged on failure.
    UiStyles s;
    s.referenceResolution = ReadSize(root, "referenceResolution");
    s.joystickZoneHeight = root.Float("joystickZoneHeight", 0.0f, kMaxSize);
    s.edgeMargin = root.Float("edgeMargin", 0.0f, 400.0f);
    // Pointers arrive in the engine's reference canvas units, so every page must be
    // authored on that same canvas.
    if (s.referenceResolution.x != kReferenceCanvasWidth ||
        s.referenceResolution.y != kReferenceCanvasHeight) {
        root.Fail("referenceResolution", "expected [1080, 1920], the input's reference canvas");
    }
    // For the 1920 reference the limit is 960, and the built-in band of 560 passes.
    if (s.joystickZoneHeight > s.referenceResolution.y * 0.5f) {
        root.Fail("joystickZoneHeight", "expected at most half the reference height");
    }
    const ContentNode textNode = root.Object("text");
    // One index picks both the JSON key and the array slot, here and in the panel, button and list
    // loops below.
    for (size_t i = 0; i < kTextStyleCount; ++i) {
        s.text[i] = ReadText(textNode.Object(kTextNames[i]));
    }
    const ContentNode panelNode = root.Object("panel");
    for (size_t i = 0; i < kPanelStyleCount; ++i) {
        s.panel[i] = ReadPanel(panelNode.Object(kPanelNames[i]));
    }
    const ContentNode buttonNode = root.Object("button");
    for (size_t i = 0; i < kButtonStyleCount; ++i) {
        s.button[i] = ReadButton(buttonNode.Object(kButtonNames[i]));
    }
    const ContentNode bar = root.Object("bar");
    s.bar.inset = bar.Float("inset", 0.0f, 100.0f);
    s.bar.sprite = bar.String("sprite");
    const ContentNode toggle = root.Object("toggle");
    s.toggle.size = ReadSize(toggle, "size");
    s.toggle.onColor = toggle.ColorValue("onColor");
    s.toggle.offColor = toggle.ColorValue("offColor");
    s.toggle.knobColor = toggle.ColorValue("knobColor");
    const ContentNode listNode = root.Object("list");
    for (size_t i = 0; i < kListStyleCount; ++i) {
        s.list[i] = ReadList(listNode.Object(kListNames[i]));
    }
    s.card = ReadCard(root.Object("card"));
    s.modal.dimColor = root.Object("modal").ColorValue("dimColor");
    // The single check for all the reads above. It must stay after the last of them, or a later
    // failure would go unnoticed and `s` would be handed out with placeholders in it.
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    out = std::move(s);
    return true;
}

UiStyles LoadUiStylesOrShipped(const std::string& folder) {
    UiStyles styles;
    std::string error;
    // The empty test comes first because back() on an empty string is undefined. "looks" and
    // "looks/" both give "looks/ui.json".
    const std::string path = folder.empty()
                                 ? ContentPath("ui.json")
                                 : (folder.back() == '/' ? folder : folder + "/") + "ui.json";
    // On failure `styles` still holds what its constructor set, so logging is enough and the
    // return below serves both outcomes.
    if (!LoadUiStyles(path, styles, error)) {
        Log::Error(error);
    }
    return styles;
}

}  // namespace gw
