/*
 * Builds the game's widgets as trees of game objects, styled from one UiStyles. A Place (anchor,
 * size, margin) is split into two axes, turned into anchors, pivot, position and size delta, and
 * written to the RectTransform of a new child by Node. Labels, images and icons are built on Node,
 * and buttons, counters, bars, toggles, cards and modals are put together from those. The returned
 * structs hold addresses of the created objects, so callers can change them later without
 * searching the tree.
 */
#include "scenes/UiKit.h"

#include <algorithm>
#include <utility>

#include "core/Sounds.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorTags.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace gw {
namespace {

// Where an anchor preset puts a widget along one axis.
enum class Axis { Low, Mid, High, Stretch };

// The axes are worked out apart, so fifteen presets come down to four cases per axis.
struct AnchorAxes {
    Axis x;
    Axis y;
};

// Low is left or bottom and High is right or top, as y grows upward. TopStretch, for example, is
// Stretch in x and High in y.
AnchorAxes AxesOf(Anchor anchor) {
    switch (anchor) {
        case Anchor::TopLeft:
            return {Axis::Low, Axis::High};
        case Anchor::Top:
            return {Axis::Mid, Axis::High};
        case Anchor::TopRight:
            return {Axis::High, Axis::High};
        case Anchor::Left:
            return {Axis::Low, Axis::Mid};
        case Anchor::Center:
            return {Axis::Mid, Axis::Mid};
        case Anchor::Right:
            return {Axis::High, Axis::Mid};
        case Anchor::BottomLeft:
            return {Axis::Low, Axis::Low};
        case Anchor::Bottom:
            return {Axis::Mid, Axis::Low};
        case Anchor::BottomRight:
            return {Axis::High, Axis::Low};
        case Anchor::TopStretch:
            return {Axis::Stretch, Axis::High};
        case Anchor::MiddleStretch:
            return {Axis::Stretch, Axis::Mid};
        case Anchor::BottomStretch:
            return {Axis::Stretch, Axis::Low};
        case Anchor::LeftStretch:
            return {Axis::Low, Axis::Stretch};
        case Anchor::RightStretch:
            return {Axis::High, Axis::Stretch};
        // Leaves the switch for the return below, which also gives a value outside the enum a full
        // stretch.
        case Anchor::Stretch:
            break;
    }
    return {Axis::Stretch, Axis::Stretch};
}

// One axis of a RectTransform. The anchors are fractions of the parent, and sizeDelta is added to
// the span between them, so it is the plain size when both anchors are equal.
struct AxisPlace {
    float anchorMin, anchorMax, pivot, position, sizeDelta;
};

// The margin runs inward from an anchored edge, so a high edge moves the widget down or left.
AxisPlace PlaceAxis(Axis axis, float size, float margin) {
    switch (axis) {
        case Axis::Low:
            return {0.0f, 0.0f, 0.0f, margin, size};
        // Here the margin is a signed offset from the centre: positive goes right or up.
        case Axis::Mid:
            return {0.5f, 0.5f, 0.5f, margin, size};
        case Axis::High:
            return {1.0f, 1.0f, 1.0f, -margin, size};
        case Axis::Stretch:
            break;
    }
    // The size is ignored and the margin is taken from both ends: with 20 in a parent 400 wide,
    // sizeDelta is -40 and the widget is 360 wide, centred.
    return {0.0f, 1.0f, 0.5f, 0.0f, -2.0f * margin};
}

// Stretches a rectangle over its parent less an inset per edge.
void Inset(RectTransform& rt, float left, float right, float top, float bottom) {
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {-(left + right), -(top + bottom)};
    // Unequal insets move the centre by half their difference. In a parent 100 wide, left 10 and
    // right 30 give width 60 and a shift of -10, so the rectangle runs from 10 to 70. The vertical
    // term is bottom less top because y grows upward.
    rt.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

// A height of zero or less means "take the style's". For anchors that stretch vertically the
// filled-in height has no effect, since PlaceAxis ignores it.
Place WithHeight(Place place, float height) {
    if (place.size.y <= 0.0f) {
        place.size.y = height;
    }
    return place;
}

}  // namespace

// Overwrites anchors, pivot, position and size together. TopRight with size 100 x 40 and margin
// 16, 8 gives anchors and pivot of 1, 1 and a position of -16, -8: the widget's top right corner
// sits that far inside the parent's.
void ApplyPlace(RectTransform& rect, const Place& place) {
    const AnchorAxes axes = AxesOf(place.anchor);
    const AxisPlace x = PlaceAxis(axes.x, place.size.x, place.margin.x);
    const AxisPlace y = PlaceAxis(axes.y, place.size.y, place.margin.y);
    rect.SetAnchors({x.anchorMin, y.anchorMin}, {x.anchorMax, y.anchorMax});
    rect.pivot = {x.pivot, y.pivot};
    rect.anchoredPosition = {x.position, y.position};
    rect.sizeDelta = {x.sizeDelta, y.sizeDelta};
}

// Does nothing for a modal without an object or one already in the wanted state, so it can be
// called repeatedly.
void UiModal::Show(bool shown) const {
    if (object && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

// The kit keeps its own styles; later changes to the caller's copy don't reach it.
UiKit::UiKit(UiStyles styles) : styles_(std::move(styles)) {}

// The child joins the parent's runtime and gets its RectTransform here, which Inset, FitHeight and
// the widgets below rely on finding.
GameObject& UiKit::Node(GameObject& parent, std::string_view name, const Place& place) const {
    GameObject& go = parent.runtime().CreateObject(std::string(name), &parent.transform());
    ApplyPlace(go.AddComponent<RectTransform>(), place);
    return go;
}

// Makes two levels: the root with the canvas, and a safe area under it. Ordinary content belongs
// under safe, while things that must reach the screen's edges, such as a modal's dim, go under
// root.
UiScreen UiKit::Screen(Runtime& runtime, std::string_view name, int sortingOrder,
                       bool keepsJoystickZone) const {
    UiScreen screen;
    GameObject& root = runtime.CreateObject(std::string(name));
    auto& canvas = root.AddComponent<gw::Canvas>();
    canvas.referenceResolution = styles_.referenceResolution;
    canvas.scaleMode = kReferenceCanvasScaleMode;
    canvas.sortingOrder = sortingOrder;
    // Zero means the screen reserves no strip for the joystick.
    canvas.joystickZoneHeight = keepsJoystickZone ? styles_.joystickZoneHeight : 0.0f;
    GameObject& safe = runtime.CreateObject("SafeArea", &root.transform());
    safe.AddComponent<RectTransform>().fitSafeArea = true;
    screen.canvas = &canvas;
    screen.root = &root;
    screen.safe = &safe;
    return screen;
}

// The strip left free at the bottom comes from the styles, not from the screen's canvas, so it is
// cut even under a screen made without a joystick zone.
GameObject& UiKit::AboveJoystick(GameObject& parent) const {
    GameObject& area = Node(parent, "AboveJoystick", {Anchor::Stretch});
    Inset(*area.GetComponent<RectTransform>(), 0.0f, 0.0f, 0.0f, styles_.joystickZoneHeight);
    return area;
}

GameObject& UiKit::Group(GameObject& parent, const Place& place, std::string_view name) const {
    return Node(parent, name, place);
}

GameObject& UiKit::Panel(GameObject& parent, const Place& place, PanelStyle style) const {
    const PanelLook& look = styles_.Panel(style);
    GameObject& panel = Node(parent, "Panel", place);
    // A fully transparent look gets no image at all, so such a panel is pure layout and doesn't
    // catch presses itself.
    if (look.color.a > 0.0f) {
        // A panel takes the presses that land on it, so nothing under it reacts.
        auto& back = panel.AddComponent<gw::Image>();
        back.sprite = look.sprite;
        back.color = look.color;
        back.raycastTarget = true;
    }
    auto& stack = panel.AddComponent<VerticalLayoutGroup>();
    stack.padding = {look.padding, look.padding, look.padding, look.padding};
    stack.spacing = look.spacing;
    return panel;
}

// Unlike a panel it has no background. Without a height in place it starts one row high, so call
// FitHeight once the rows are in.
GameObject& UiKit::List(GameObject& parent, ListStyle style, const Place& place) const {
    const ListLook& look = styles_.List(style);
    GameObject& list = Node(parent, "List", WithHeight(place, look.rowHeight));
    auto& stack = list.AddComponent<VerticalLayoutGroup>();
    stack.padding = {look.padding, look.padding, look.padding, look.padding};
    stack.spacing = look.spacing;
    return list;
}

// Call it after the children are added, and again when they change: the height is computed once,
// from what the stack holds now. An object lacking the layout group or the rectangle is left
// alone. sizeDelta.y is the true height only when the stack isn't stretched vertically.
void UiKit::FitHeight(GameObject& stack) const {
    const auto* group = stack.GetComponent<VerticalLayoutGroup>();
    auto* rect = stack.GetComponent<RectTransform>();
    if (group && rect) {
        rect->sizeDelta.y = group->PreferredHeight();
    }
}

UiRow UiKit::Row(GameObject& parent, int cells, const Place& place, float spacing) const {
    UiRow row;
    row.object = &Node(parent, "Row", WithHeight(place, styles_.List(ListStyle::Rows).rowHeight));
    // Zero or negative counts give one cell, which also keeps the divisions below valid.
    const int n = std::max(cells, 1);
    const float nf = static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Equal cells with `spacing` between neighbours and none at the ends: each cell's
        // edges shift from the i/n anchors by a share of the gaps before them.
        const float fi = static_cast<float>(i);
        // Created directly instead of through Node, because fractional anchors such as 1/3 have no
        // Anchor preset.
        GameObject& cell = parent.runtime().CreateObject("Cell", &row.object->transform());
        auto& rt = cell.AddComponent<RectTransform>();
        rt.SetAnchors({fi / nf, 0.0f}, {(fi + 1.0f) / nf, 1.0f});
        rt.pivot = {0.5f, 0.5f};
        // Three cells in a row 300 wide with spacing 12: each is 100 - 2 * 12 / 3 = 92 wide, and
        // the shifts below are -4, 0 and 4. The cells then cover 0 .. 92, 104 .. 196 and 208 ..
        // 300.
        rt.sizeDelta = {-(nf - 1.0f) * spacing / nf, 0.0f};
        rt.anchoredPosition = {(2.0f * fi - nf + 1.0f) * spacing / (2.0f * nf), 0.0f};
        row.cells.push_back(&cell);
    }
    return row;
}

// Fills in the style's height when place gives none, then applies its size, alignment and colour.
// Callers that need something else override these on the returned label, as ButtonBody does.
gw::Label& UiKit::Label(GameObject& parent, std::string text, TextStyle style,
                        const Place& place) const {
    const TextLook& look = styles_.Text(style);
    GameObject& go = Node(parent, "Label", WithHeight(place, look.height));
    auto& label = go.AddComponent<gw::Label>();
    label.fontSize = look.fontSize;
    label.alignment = look.alignment;
    // Only body text breaks into lines; other styles need a place wide enough for the text.
    label.wrap = style == TextStyle::Body;
    label.SetColor(look.color);
    label.SetText(std::move(text));
    return label;
}

gw::Image& UiKit::Image(GameObject& parent, std::string_view sprite, Color color,
                        const Place& place) const {
    GameObject& go = Node(parent, "Image", place);
    // The gw:: is needed because inside UiKit the plain name Image means the member function.
    auto& image = go.AddComponent<gw::Image>();
    image.sprite = std::string(sprite);
    image.color = color;
    // Decoration must let presses through to the button or panel behind it. Widgets that want
    // presses add their own image with this set to true.
    image.raycastTarget = false;
    return image;
}

gw::Image& UiKit::Icon(GameObject& parent, std::string_view glyph, Color color,
                       const Place& place) const {
    Place square = place;
    // With no width given, the icon is as wide as it is high. The reverse isn't done: a missing
    // height stays zero.
    if (square.size.x <= 0.0f) {
        square.size.x = square.size.y;
    }
    gw::Image& icon = Image(parent, glyph, color, square);
    icon.gameObject().SetName("Icon");
    return icon;
}

gw::Image& UiKit::Fill(GameObject& parent, const Place& place, Color color) const {
    gw::Image& fill = Image(parent, styles_.bar.sprite, color, place);
    fill.gameObject().SetName("Fill");
    // The bar's length is changed through fillAmount, from 0 to 1, not by resizing the rectangle.
    // It starts full.
    fill.type = ImageType::Filled;
    fill.fillAmount = 1.0f;
    return fill;
}

// The part both Button overloads share. It subscribes just the press sound; the overloads add the
// caller's handler afterwards.
UiButton UiKit::ButtonBody(GameObject& parent, std::string text, int argument, ButtonStyle style,
                           const Place& place, std::string_view icon) const {
    const ButtonLook& look = styles_.Button(style);
    UiButton b;
    b.object = &Node(parent, "Button", WithHeight(place, look.height));
    b.background = &b.object->AddComponent<gw::Image>();
    b.background->sprite = look.sprite;
    b.background->color = look.color;
    b.background->raycastTarget = true;
    b.button = &b.object->AddComponent<gw::Button>();
    b.button->argument = argument;
    b.button->onClick.Subscribe(*b.object, [](int) { Sounds::Play(Sfx::ButtonPress); });
    // Remembered so that SetInteractable can find the same look again.
    b.style = style;
    // A quarter of the smaller side: height 80 and icon 48 give a pad of 12. The caption's inset
    // is then 12 without an icon and 48 + 24 = 72 with one.
    const float pad = std::min(look.height, look.iconSize) * 0.25f;
    float textInset = pad;
    if (!icon.empty()) {
        // Must be read before the text is moved into the label below. An icon without a caption is
        // centred; otherwise it sits at the left edge.
        const bool alone = text.empty();
        b.icon = &Icon(*b.object, icon, look.textColor,
                       {alone ? Anchor::Center : Anchor::Left,
                        {look.iconSize, look.iconSize},
                        {alone ? 0.0f : pad, 0.0f}});
        // Inset the caption on both sides so it stays centred on the button.
        textInset = look.iconSize + 2.0f * pad;
    }
    TextLook caption = styles_.Text(TextStyle::Button);
    gw::Label& label = Label(*b.object, std::move(text), TextStyle::Button,
                             {Anchor::Stretch, {0.0f, 0.0f}, {textInset, 0.0f}});
    // The label was made in the common button text style; this look's own size and colour replace
    // it.
    label.fontSize = look.fontSize;
    label.SetColor(look.textColor);
    label.alignment = caption.alignment;
    label.gameObject().SetName("Caption");
    b.label = &label;
    return b;
}

// For a handler that needs no argument: the button carries 0 and the wrapper drops it. onClick
// must hold a callable, since the wrapper calls it without a test.
UiButton UiKit::Button(GameObject& parent, std::string text, std::function<void()> onClick,
                       ButtonStyle style, const Place& place, std::string_view icon) const {
    UiButton b = ButtonBody(parent, std::move(text), 0, style, place, icon);
    b.button->onClick.Subscribe(*b.object, [fn = std::move(onClick)](int) { fn(); });
    return b;
}

// The argument is stored on the button, so one handler can serve a row of buttons and tell them
// apart.
UiButton UiKit::Button(GameObject& parent, std::string text, int argument,
                       std::function<void(int)> onClick, ButtonStyle style, const Place& place,
                       std::string_view icon) const {
    UiButton b = ButtonBody(parent, std::move(text), argument, style, place, icon);
    b.button->onClick.Subscribe(*b.object, std::move(onClick));
    return b;
}

// Takes a UiButton made by this kit, as it uses the stored style and both pointers unchecked. The
// background colour is reset from the look, which discards a colour set by hand; caption and icon
// keep theirs.
void UiKit::SetInteractable(const UiButton& button, bool interactable) const {
    const ButtonLook& look = styles_.Button(button.style);
    button.button->interactable = interactable;
    button.background->color = interactable ? look.color : look.disabledColor;
}

UiCounter UiKit::Counter(GameObject& parent, std::string_view icon, Color iconColor,
                         const Place& place, TextStyle text) const {
    const TextLook& look = styles_.Text(text);
    UiCounter counter;
    counter.object = &Node(parent, "Counter", WithHeight(place, look.height));
    // Repeats the choice WithHeight made for the counter, because place itself still holds the
    // original height. The icon is a square of that side.
    const float side = place.size.y > 0.0f ? place.size.y : look.height;
    counter.icon = &Icon(*counter.object, icon, iconColor, {Anchor::Left, {side, side}});
    counter.label = &Label(*counter.object, "0", text, {Anchor::Stretch});
    // The number starts after the icon and half an edge margin: a side of 40 and a margin of 16
    // put it at 48.
    Inset(*counter.label->gameObject().GetComponent<RectTransform>(),
          side + styles_.edgeMargin * 0.5f, 0.0f, 0.0f, 0.0f);
    // Replaces the style's alignment so the number stays beside the icon as its digits grow.
    counter.label->alignment = TextAlign::MiddleLeft;
    return counter;
}

UiBar UiKit::Bar(GameObject& parent, const Place& place, Color fill, Color back,
                 TextStyle text) const {
    UiBar bar;
    const TextLook& look = styles_.Text(text);
    bar.object = &Node(parent, "Bar", WithHeight(place, look.height));
    bar.back = &bar.object->AddComponent<gw::Image>();
    bar.back->sprite = styles_.bar.sprite;
    bar.back->color = back;
    bar.back->raycastTarget = false;
    const float inset = styles_.bar.inset;
    // The same inset on all four edges leaves a rim of the back visible around the fill.
    bar.fill = &Fill(*bar.object, {Anchor::Stretch, {}, {inset, inset}}, fill);
    bar.label = &Label(*bar.object, "", text, {Anchor::Stretch});
    return bar;
}

UiToggle UiKit::Toggle(GameObject& parent, std::string text, std::function<void(bool)> onChange,
                       const Place& place) const {
    const ToggleLook& look = styles_.toggle;
    UiToggle t;
    t.object =
        &Node(parent, "Toggle",
              WithHeight(place, std::max(look.size.y, styles_.Text(TextStyle::Body).height)));
    // The whole row takes the press, not only the switch.
    auto& hit = t.object->AddComponent<gw::Image>();
    hit.color = Color::Clear();
    hit.raycastTarget = true;
    const float gap = styles_.edgeMargin;
    t.label = &Label(*t.object, std::move(text), TextStyle::Body, {Anchor::Stretch});
    // Keeps the text clear of the switch at the right end, with one edge margin between them.
    Inset(*t.label->gameObject().GetComponent<RectTransform>(), 0.0f, look.size.x + gap, 0.0f,
          0.0f);
    gw::Image& track = Image(*t.object, styles_.bar.sprite, look.offColor,
                             {Anchor::Right, look.size, {0.0f, 0.0f}});
    track.gameObject().SetName("Switch");
    // A switch 50 high gets a knob of 40 and a margin of 5, so the gap at the end equals the gaps
    // above and below.
    const float knob = look.size.y * 0.8f;
    const float knobMargin = (look.size.y - knob) * 0.5f;
    Image(track.gameObject(), styles_.bar.sprite, look.knobColor,
          {Anchor::Left, {knob, knob}, {knobMargin, 0.0f}});
    // Shown while on: the track in the on colour with the knob at the other end.
    gw::Image& on = Image(track.gameObject(), styles_.bar.sprite, look.onColor, {Anchor::Stretch});
    on.gameObject().SetName("On");
    Image(on.gameObject(), styles_.bar.sprite, look.knobColor,
          {Anchor::Right, {knob, knob}, {knobMargin, 0.0f}});
    t.toggle = &t.object->AddComponent<gw::Toggle>();
    t.toggle->checkmark = on.gameObject();
    // Starts hidden, so a new row shows the off look.
    on.gameObject().SetActive(false);
    t.toggle->onValueChanged.Subscribe(*t.object, [](bool) { Sounds::Play(Sfx::ButtonPress); });
    t.toggle->onValueChanged.Subscribe(*t.object, std::move(onChange));
    return t;
}

// Builds an empty card whose title, icon, stars and description are filled in by the caller
// through the returned pointers. The whole card is the button; unlike ButtonBody, no press sound
// is subscribed here.
UiCard UiKit::Card(GameObject& parent, int argument, std::function<void(int)> onClick,
                   const Place& place) const {
    const CardLook& look = styles_.card;
    const float pad = styles_.edgeMargin;
    UiCard card;
    card.object = &Node(parent, "Card", WithHeight(place, look.height));
    auto& back = card.object->AddComponent<gw::Image>();
    back.sprite = "rounded";
    back.color = look.color;
    back.raycastTarget = true;
    card.button = &card.object->AddComponent<gw::Button>();
    card.button->argument = argument;
    card.button->onClick.Subscribe(*card.object, std::move(onClick));

    // Uses the first title colour until the caller sets another, so the look must list at least
    // one.
    card.titleBand = &Image(*card.object, "rounded", look.titleColors.front(),
                            {Anchor::TopStretch, {0.0f, look.titleHeight}});
    card.titleBand->gameObject().SetName("TitleBand");
    card.title = &Label(card.titleBand->gameObject(), "", TextStyle::Heading, {Anchor::Stretch});
    // Caps the heading at four fifths of the band's height: a band of 50 allows at most 40.
    card.title->fontSize = std::min(card.title->fontSize, look.titleHeight * 0.8f);
    card.title->gameObject().SetName("Title");

    // The icon on its tile at the left under the band; stars and description to its right.
    const float below = look.titleHeight + pad * 0.5f;
    gw::Image& tile = Image(*card.object, "rounded", look.iconBackColor,
                            {Anchor::TopLeft, {look.iconSize, look.iconSize}, {pad, below}});
    tile.gameObject().SetName("IconTile");
    card.icon = &Icon(tile.gameObject(), "", look.iconColor,
                      {Anchor::Center, {look.iconSize * 0.75f, look.iconSize * 0.75f}});
    // Pad, tile, pad: with a pad of 16 and a tile of 100 the text column starts at 132.
    const float textLeft = pad * 2.0f + look.iconSize;
    // The stars hang under the band at their own height, so a card laid out taller than
    // its look (a landscape row) keeps them on the description's first line.
    GameObject& stars = Group(*card.object, {Anchor::TopStretch, {0.0f, look.starSize}}, "Stars");
    RectTransform& starsRect = *stars.GetComponent<RectTransform>();
    starsRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    starsRect.pivot = {0.5f, 1.0f};
    // The same arithmetic as Inset, but in x only. With textLeft 132 and pad 16 the width is the
    // card's less 148 and the centre moves right by 58, so a card 600 wide has its stars between
    // 132 and 584.
    starsRect.sizeDelta = {-(textLeft + pad), look.starSize};
    starsRect.anchoredPosition = {(textLeft - pad) * 0.5f, -below};
    // The step is 1.1 star sizes: stars of 30 stand at 0, 33 and 66. All start in the off colour
    // and are stored from left to right, so a caller can light the first few by index.
    for (int i = 0; i < look.stars; ++i) {
        gw::Image& star = Icon(stars, look.starSprite, look.starOffColor,
                               {Anchor::Left,
                                {look.starSize, look.starSize},
                                {static_cast<float>(i) * look.starSize * 1.1f, 0.0f}});
        star.gameObject().SetName("Star");
        card.stars.push_back(&star);
    }
    card.description = &Label(*card.object, "", TextStyle::Body, {Anchor::Stretch});
    // Starts half a pad under the stars: with below 58, stars of 30 and a pad of 16 the top inset
    // is 96. Being stretched, the description takes up the extra height of a taller card.
    Inset(*card.description->gameObject().GetComponent<RectTransform>(), textLeft, pad,
          below + look.starSize + pad * 0.5f, pad * 0.5f);
    card.description->fontSize = look.descriptionSize;
    card.description->alignment = TextAlign::UpperLeft;
    card.description->SetColor(look.descriptionColor);
    card.description->gameObject().SetName("Description");
    return card;
}

// The nesting is modal with dim, safe area, area above the joystick, panel. The modal comes back
// visible; hide it with Show(false) if it should wait.
UiModal UiKit::Modal(const UiScreen& screen, const Place& panelPlace, PanelStyle style) const {
    UiModal modal;
    // The dim covers the whole screen, notch included, and takes every press.
    modal.object = &Node(*screen.root, "Modal", {Anchor::Stretch});
    modal.dim = &modal.object->AddComponent<gw::Image>();
    modal.dim->color = styles_.modal.dimColor;
    modal.dim->raycastTarget = true;
    // The modal hangs from the root, outside the screen's own safe area, so it needs one of its
    // own to keep the panel clear of the notch.
    GameObject& safe = modal.object->runtime().CreateObject("SafeArea", &modal.object->transform());
    safe.AddComponent<RectTransform>().fitSafeArea = true;
    modal.panel = &Panel(AboveJoystick(safe), panelPlace, style);
    // Authored for the reference height, it shrinks to fit a short or notched screen.
    modal.panel->GetComponent<RectTransform>()->shrinkToFit = true;
    return modal;
}

// Gives the width of the longest line in the units of fontSize. Color tags are stripped first
// because they take no room. "HP 25" at size 20 is (0.74 + 0.74 + 0.3 + 0.6 + 0.6) * 20 = 59.6.
float EstimatedTextWidth(std::string_view text, float fontSize) {
    // The widest advance of each class of glyph in the bold face the HUD draws with
    // (DejaVu Sans Bold), per line height (ascent plus descent), rounded up: a text that
    // fits by this estimate fits when drawn.
    const std::string plain = StripColorTags(text);
    float widest = 0.0f;
    float width = 0.0f;
    for (size_t i = 0; i < plain.size(); ++i) {
        // Read as unsigned, since bytes from 0x80 up would be negative where char is signed and
        // would miss the test below.
        const auto c = static_cast<unsigned char>(plain[i]);
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            continue;
        }
        float advance;
        if (c >= 0x80) {
            // A multi-byte code point (icons, accents): one wide glyph for the whole of it.
            while (i + 1 < plain.size() &&
                   (static_cast<unsigned char>(plain[i + 1]) & 0xC0) == 0x80) {
                // Skips the continuation bytes, those of the form 10xxxxxx, so a three-byte icon
                // counts once.
                ++i;
            }
            advance = 1.0f;
        } else if (std::string_view("MWmw%@").find(static_cast<char>(c)) !=
                   std::string_view::npos) {
            // The wide letters are tested before the general letter ranges, which would otherwise
            // give M 0.74 and m 0.62.
            advance = 0.95f;
        } else if (std::string_view("#&+<=>^~").find(static_cast<char>(c)) !=
                   std::string_view::npos) {
            advance = 0.75f;
        } else if (c >= 'A' && c <= 'Z') {
            advance = 0.74f;
        } else if ((c >= 'a' && c <= 'z') || c == '{' || c == '}') {
            advance = 0.62f;
        } else if ((c >= '0' && c <= '9') || c == '$') {
            advance = 0.6f;
        } else if (c == ' ') {
            advance = 0.3f;
        } else {
            // Whatever is left, mainly punctuation such as '.', ':' and '/'.
            advance = 0.5f;
        }
        width += advance * fontSize;
    }
    // The last line has no line break to close it, so it is compared here. An empty text gives 0.
    return std::max(widest, width);
}

}  // namespace gw
