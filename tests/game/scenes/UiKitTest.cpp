/*
 * Lays out the game's screens at several phone and desktop shapes and checks by geometry that
 * everything fits, without drawing a pixel. The page tests fill a screen with its widest texts,
 * set the safe area insets, and pass the canvas to one shared check that walks over each laid-out
 * element. That check needs a canvas with a joystick zone to be alive, so the page tests build the
 * battle HUD even when they look at something else. The insets are global state and have to be
 * cleared after use. Further tests cover anchors, rows, scaling, pointer presses, widget handlers
 * and the style file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "UniqueTempFolder.h"
#include "abilities/AbilityBox.h"
#include "core/GlobalVar.h"
#include "platform/content/Content.h"
#include "platform/input/Joystick.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/ScreenKeepOut.h"
#include "platform/ui/Toggle.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleScreens.h"
#include "scenes/Hud.h"
#include "scenes/UiKit.h"
#include "world/HealthBar.h"
#include "world/LevelBar.h"
#include "world/LevelChest.h"
#include "world/LevelReward.h"
#include "world/LevelUI.h"
#include "world/RewardBlock.h"
#include "world/RunSummary.h"

namespace gw {
namespace {

// The slack for rounding after the canvas is scaled to the screen. Half a pixel is too small to
// see.
constexpr float kEps = 0.5f;  // pixels

// One screen to lay out at. The name is used only in failure messages.
struct Aspect {
    const char* name;
    Vec2 screen;
    // The order is left, right, top, bottom. The notched 16:9 row therefore loses 64 pixels on
    // either side and 22 at the bottom.
    ScreenInsets insets;  // a phone's notch and home bar, or none
};

// The four aspects the game must lay out at, each bare and with a notch: portrait phones
// lose their top and bottom edges, a landscape one its sides.
const Aspect kAspects[] = {
    {"9:16", {540, 960}, {}},  {"9:16 notch", {540, 960}, {0, 0, 60, 34}},
    {"9:21", {540, 1260}, {}}, {"9:21 notch", {540, 1260}, {0, 0, 70, 34}},
    {"3:4", {768, 1024}, {}},  {"3:4 inset", {768, 1024}, {0, 0, 24, 20}},
    {"16:9", {1280, 720}, {}}, {"16:9 notch", {1280, 720}, {64, 64, 0, 22}},
};

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// Each edge may stick out by the slack: against an outer edge at 60, an inner one at 59.6 still
// counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kEps && inner.y >= outer.y - kEps &&
           inner.XMax() <= outer.XMax() + kEps && inner.YMax() <= outer.YMax() + kEps;
}

// Overlap with an area, not touching edges.
bool Overlaps(const Rect& a, const Rect& b) {
    // Here the slack works the other way and forgives a small overlap. If one rect ends at 100,
    // another starting at 99.6 only touches it, while one starting at 99 overlaps.
    return a.x < b.XMax() - kEps && b.x < a.XMax() - kEps && a.y < b.YMax() - kEps &&
           b.y < a.YMax() - kEps;
}

// Lines a wrapping label breaks `text` into at `width`, breaking at spaces as the renderer
// does, measured with the kit's estimate.
int WrappedLines(const std::string& text, float fontSize, float width) {
    // Counting starts at one, so empty text still takes a line.
    int lines = 1;
    float line = 0.0f;
    std::istringstream words(text);
    std::string word;
    const float space = EstimatedTextWidth(" ", fontSize);
    while (words >> word) {
        const float w = EstimatedTextWidth(word, fontSize);
        // A word moves down when it no longer fits behind the ones before it. With a width of 100,
        // a space of 10 and three words of 40, the line grows to 40 and then 90; the third word
        // would make 140, so it starts line two. A word wider than the box is never split: it gets
        // a line to itself.
        if (line > 0.0f && line + space + w > width) {
            ++lines;
            line = w;
        } else {
            line += (line > 0.0f ? space : 0.0f) + w;
        }
    }
    return lines;
}

// Every widget of one screen canvas at one screen size: inside the safe area, clear of the
// joystick's band (unless it is the joystick), and every label's text fits its box.
// `exempt` are the full-screen carriers (the canvas, the safe area, the joystick's touch
// area, a modal's dim) that cover everything by design.
void ExpectPageFits(Canvas& canvas, const Aspect& aspect, const std::set<const GameObject*>& exempt,
                    const std::set<const GameObject*>& joystickParts) {
    CanvasLayout layout;
    // The layout is a snapshot for one screen size and the insets set at that moment, so callers
    // must set the insets before they call this.
    layout.Build(canvas, aspect.screen);
    const Rect safe = canvas.SafeRect(aspect.screen);
    Rect zone;
    // The zone is looked up across the canvases and not taken from the one being checked. This is
    // how a menu over the HUD is held to the HUD's joystick band.
    ASSERT_TRUE(Canvas::FindJoystickZone(aspect.screen, &zone)) << "the HUD keeps a joystick zone";
    ASSERT_GT(zone.height, 0.0f);
    int checked = 0;
    for (const UiElement& e : layout.Elements()) {
        // An element that fits itself to the safe area is skipped even if the caller did not list
        // it: it is the frame for the widgets and would cover the joystick's band.
        if (e.depth == 0 || exempt.count(e.object) ||
            (e.rectTransform && e.rectTransform->fitSafeArea)) {
            continue;
        }
        const std::string where =
            std::string(aspect.name) + ": '" + e.object->Name() + "' at " + Describe(e.rect);
        ++checked;
        EXPECT_TRUE(Inside(e.rect, safe)) << where << " leaves the safe area " << Describe(safe);
        // The rule turns round for the joystick's own parts: they have to be inside the band that
        // the other widgets must stay out of.
        if (joystickParts.count(e.object)) {
            EXPECT_TRUE(Inside(e.rect, zone))
                << where << " leaves the joystick zone " << Describe(zone);
        } else if (e.rect.width > 0.0f && e.rect.height > 0.0f) {
            // Elements without an area are left out, since they cover nothing.
            EXPECT_FALSE(Overlaps(e.rect, zone))
                << where << " is over the joystick zone " << Describe(zone);
        }
        if (e.label && !e.label->GetText().empty()) {
            // Converts font units to screen pixels, because the element's rect is already in
            // pixels. At a canvas scale of 0.5 and an element scale of 1, a font size of 110 is 55
            // pixels high.
            const float px = layout.ScaleFactor() * e.scale.y;
            const float size = e.label->fontSize * px;
            const std::string& text = e.label->GetText();
            if (e.label->wrap) {
                // Wrapped text may use the full width, so its height is what counts: three lines
                // at 20 pixels need a box 60 high. Colour tags are removed first because they take
                // no room on screen.
                const int lines = WrappedLines(StripColorTags(text), size, e.rect.width);
                EXPECT_LE(static_cast<float>(lines) * size, e.rect.height + kEps)
                    << where << ": \"" << text << "\" needs " << lines << " lines";
            } else {
                // Text that does not wrap has one line and must fit both ways, the whole width
                // here and one font height below.
                EXPECT_LE(EstimatedTextWidth(text, size), e.rect.width + kEps)
                    << where << ": \"" << text << "\" is wider than its box";
                EXPECT_LE(size, e.rect.height + kEps) << where << ": \"" << text << "\" is cut";
            }
        }
    }
    // Without this a page that failed to lay out would pass, since no element would have been
    // checked.
    EXPECT_GT(checked, 5) << aspect.name << ": the page laid out nothing";
}

// Shares the kit and runtime between the page tests. The insets are static, so they are cleared
// even when a test stops early at a failed assertion; otherwise the next test would lay out with a
// notch.
class UiKitPages : public ::testing::Test {
  protected:
    void TearDown() override { Canvas::SetSafeAreaInsets({}); }
    UiKit kit{LoadUiStylesOrShipped()};
    Runtime runtime;
};

// The battle HUD with the widest numbers it shows: a full shield, four-digit health, a
// two-digit level, the clock at its top and a quick run of hits (every hit number the pool
// holds spawned at once).
TEST_F(UiKitPages, TheBattleHudFitsEveryAspectClearOfTheJoystick) {
    HudContent content;
    BattleHud hud = BuildBattleHud(runtime, content, kit);
    hud.healthBar->UpdateBar(9999, 9999, 9999, 9999);
    // The level has to be set before the bar is updated, as UpdateBar is given only the progress
    // and not the level. It goes back to 1 as soon as the text is made, so later tests don't
    // inherit it.
    GlobalVar::playerLevel = 99;
    hud.levelBar->UpdateBar(5, 10);
    hud.clock->SetText("99:59");
    for (int i = 0; i < content.hudNumbers; ++i) {
        hud.healthBar->ShowDamage(9999);
    }
    GlobalVar::playerLevel = 1;
    GameObject& touch = hud.joystick->gameObject();
    // The root, the safe area and the joystick's touch area span far more than a widget. The
    // visible base and handle are not exempt: they go into the second set and are checked against
    // the band.
    const std::set<const GameObject*> exempt{hud.screen.root, hud.screen.safe, &touch};
    const std::set<const GameObject*> stick{&hud.joystick->baseRect->gameObject(),
                                            &hud.joystick->handleRect->gameObject()};
    // The hit numbers as the quick run stacked them, where they appear and at the top of
    // their rise.
    const float rise = content.hudNumberSpeed * content.hudNumberLifetime;
    // A marker, not a height: in the first pass the numbers stay where the hits put them. The two
    // later passes move them all to the start and then to the top of their rise.
    const float stacked = -1.0f;
    for (const float lift : {stacked, 0.0f, rise}) {
        for (const auto& number : hud.healthBar->damageText) {
            Transform& t = number->transform();
            if (lift != stacked) {
                // Only the height changes. Each number keeps the x it was given when it appeared.
                t.SetLocalPosition({t.LocalPosition().x, lift, 0.0f});
            }
        }
        for (const Aspect& aspect : kAspects) {
            Canvas::SetSafeAreaInsets(aspect.insets);
            ExpectPageFits(*hud.screen.canvas, aspect, exempt, stick);

            // What the enemies' numbers keep off: the two bars and the stick, the stick's
            // part inside the band the widgets keep clear.
            std::vector<Rect> keepOuts;
            ScreenKeepOut::Collect(runtime, aspect.screen, keepOuts);
            // Exactly three, so an area that goes missing or is added by accident shows up here
            // before the single rects are compared.
            ASSERT_EQ(keepOuts.size(), 3u) << aspect.name;
            Rect band;
            ASSERT_TRUE(Canvas::FindJoystickZone(aspect.screen, &band));
            CanvasLayout stickLayout;
            stickLayout.Build(*hud.screen.canvas, aspect.screen);
            // The expected rect comes from a layout of the same canvas at the same size, so the
            // keep-out must match it exactly, with no slack.
            const Rect base = stickLayout.Find(hud.joystick->baseRect->gameObject())->rect;
            EXPECT_NE(std::find(keepOuts.begin(), keepOuts.end(), base), keepOuts.end())
                << aspect.name << ": numbers keep off the stick";
            EXPECT_TRUE(Inside(base, band)) << aspect.name << ": the stick rests in its band";

            // The HUD's rows and the numbers never cover one another.
            CanvasLayout layout;
            layout.Build(*hud.screen.canvas, aspect.screen);
            std::vector<const GameObject*> parts{&hud.levelBar->gameObject(),
                                                 &hud.healthBar->gameObject(),
                                                 &hud.clock->gameObject()};
            // Remembers where the fixed rows end and the numbers begin, since the loops below
            // treat the two groups differently.
            const size_t rows = parts.size();
            for (const auto& number : hud.healthBar->damageText) {
                // A quick run of hits lets out the ones it would push past their rise.
                if (number->gameObject().ActiveSelf()) {
                    parts.push_back(&number->gameObject());
                }
            }
            ASSERT_GT(parts.size(), rows) << "no hit number is up";
            // The outer loop covers only the rows, so rows are compared with each other and with
            // the numbers, but numbers never with numbers. Three rows and two numbers give 3 + 6 =
            // 9 pairs.
            for (size_t a = 0; a < rows; ++a) {
                for (size_t b = a + 1; b < parts.size(); ++b) {
                    const UiElement* pa = layout.Find(*parts[a]);
                    const UiElement* pb = layout.Find(*parts[b]);
                    ASSERT_TRUE(pa && pb);
                    EXPECT_FALSE(Overlaps(pa->rect, pb->rect))
                        << aspect.name << ", numbers up " << lift << ": " << parts[a]->Name() << " "
                        << Describe(pa->rect) << " covers " << parts[b]->Name() << " "
                        << Describe(pb->rect);
                }
            }
        }
    }
}

// A level-up page as the card menu will build it: a caption and three cards on a modal.
struct CardPage {
    UiScreen screen;
    UiModal modal;
    std::vector<UiCard> cards;
    // The numbers the cards passed to their handler, in the order of the presses.
    std::vector<int> taken;
};

// Fills a page owned by the caller. The cards' handlers keep a reference to it, so the page must
// stay at the same address and outlive any click. That is why it is passed in and not returned.
void BuildCardPage(const UiKit& kit, Runtime& runtime, CardPage& page) {
    // The order of 10 puts this canvas above the HUD, both in drawing and in taking presses.
    page.screen = kit.Screen(runtime, "CardMenu", 10);
    // The panel's height is given as 0 because it depends on the cards, and is set by FitHeight at
    // the end.
    page.modal = kit.Modal(page.screen, {Anchor::Top, {960.0f, 0.0f}, {0.0f, 40.0f}});
    kit.Label(*page.modal.panel, "Level 12", TextStyle::Heading);
    GameObject& list = kit.List(*page.modal.panel, ListStyle::Cards);
    const char* titles[] = {"Soul collector", "Multishot", "MONEY"};
    const char* texts[] = {
        "Damages every enemy in a ring around you and heals you for each soul it takes",
        "Fires a ring of arrows in every direction every 4 seconds",
        "Gives 12500 money",
    };
    for (int i = 0; i < 3; ++i) {
        UiCard card = kit.Card(list, i, [&page](int n) { page.taken.push_back(n); });
        card.title->SetText(titles[i]);
        card.description->SetText(texts[i]);
        card.icon->sprite = "glyph:\xE2\x9A\xA1";
        page.cards.push_back(card);
    }
    // The list is fitted before the panel around it. The other way round, the panel would be sized
    // from a list whose height is not yet known.
    kit.FitHeight(list);
    kit.FitHeight(*page.modal.panel);
}

// In a battle the HUD is built inside the scene's scope: its numbers are made when the
// scope closes, hidden below the bar's number point, and taken in turn from then on.
TEST_F(UiKitPages, TheHudsNumbersAreMadeHiddenOnceTheBattleScreenIsBuilt) {
    HudContent content;
    content.hudNumbers = 3;
    // Declared outside the block because the checks need it after the scope has closed, which is
    // when the numbers appear.
    BattleHud hud;
    {
        Runtime::BuildScope scope(runtime);
        // Three numbers are asked for but can't exist yet, so code that runs inside the scope must
        // not count on the pool being filled.
        hud = BuildBattleHud(runtime, content, kit);
        EXPECT_EQ(hud.healthBar->damageText.Size(), 0u) << "nothing is made inside the scope";
    }
    HealthBar& bar = *hud.healthBar;
    ASSERT_EQ(bar.damageText.Size(), 3u);
    const GameObject* point = bar.damageTransform.Get();
    ASSERT_NE(point, nullptr);
    for (const auto& number : bar.damageText) {
        ASSERT_NE(number.Get(), nullptr);
        // A number placed anywhere else would not move with the bar when the layout changes.
        EXPECT_EQ(number->transform().Parent(), &point->transform());
        EXPECT_FALSE(number->gameObject().ActiveSelf()) << "a number waits hidden for a hit";
    }
    bar.ShowDamage(5);
    bar.ShowHeal(6);
    // The first hit took the first number and the heal took the second, each with its own sign.
    // Nothing steps in between, so the first one is still showing.
    EXPECT_EQ(bar.damageText.begin()->Get()->damageText->GetText(), "-5");
    EXPECT_EQ((bar.damageText.begin() + 1)->Get()->damageText->GetText(), "+6");
    EXPECT_TRUE(bar.damageText.begin()->Get()->gameObject().ActiveSelf());
}

TEST_F(UiKitPages, AModalCardPageFitsEveryAspectClearOfTheJoystick) {
    BuildBattleHud(runtime, HudContent{}, kit);  // under the modal, keeping the joystick zone
    CardPage page;
    BuildCardPage(kit, runtime, page);
    // The modal's dim is exempt because it reaches past the safe area on purpose. Its panel and
    // cards are not, and have to fit like any widget.
    const std::set<const GameObject*> exempt{page.screen.root, page.screen.safe, page.modal.object};
    for (const Aspect& aspect : kAspects) {
        Canvas::SetSafeAreaInsets(aspect.insets);
        // The joystick set is empty: nothing on this page belongs to the stick, so all of it must
        // stay clear of the band.
        ExpectPageFits(*page.screen.canvas, aspect, exempt, {});
        CanvasLayout layout;
        layout.Build(*page.screen.canvas, aspect.screen);
        const Rect dim = layout.Find(*page.modal.object)->rect;
        EXPECT_EQ(dim, (Rect{0, 0, aspect.screen.x, aspect.screen.y}))
            << aspect.name << ": the dim covers the whole screen, notch included";
        for (size_t i = 0; i + 1 < page.cards.size(); ++i) {
            // The y axis points up and a rect's y is its bottom edge. A card's bottom therefore
            // has to be at or above the top of the next card in the list.
            EXPECT_GT(layout.Find(*page.cards[i].object)->rect.y,
                      layout.Find(*page.cards[i + 1].object)->rect.YMax() - kEps)
                << aspect.name << ": the cards stack top to bottom without overlapping";
        }
    }
}

// While the modal shows, a press anywhere reaches only the modal: not the joystick under
// it, not a HUD button; a card passes its own number.
TEST_F(UiKitPages, TheModalTakesEveryPressAndACardPassesItsNumber) {
    BattleHud hud = BuildBattleHud(runtime, HudContent{}, kit);
    int pauses = 0;
    // Stands in for a HUD button: it lies under the modal's dim, and its counter tells whether a
    // press got through.
    UiButton pauseButton = kit.Button(
        *hud.screen.safe, "", [&pauses] { ++pauses; }, ButtonStyle::Round,
        {Anchor::TopRight, {120.0f, 120.0f}, {28.0f, 200.0f}}, "glyph:\xE2\x9A\x99");
    CardPage page;
    BuildCardPage(kit, runtime, page);
    const Vec2 screen{540, 960};
    PointerDispatcher dispatcher;
    Rect zone;
    ASSERT_TRUE(Canvas::FindJoystickZone(screen, &zone));
    Rect pause;
    // Taken before the modal is hidden, and used for both presses, so the same point is tried with
    // the modal up and with it gone.
    ASSERT_TRUE(ScreenRectOf(*pauseButton.object, screen, &pause));

    dispatcher.PointerDown(0, zone.Center(), screen);
    EXPECT_FALSE(hud.joystick->IsHeld()) << "the dim took the press, not the joystick";
    // The press is released even though the joystick never took it, so that pointer 0 is free for
    // the next one.
    dispatcher.PointerUp(0, zone.Center(), screen);
    dispatcher.PointerDown(0, pause.Center(), screen);
    dispatcher.PointerUp(0, pause.Center(), screen);
    EXPECT_EQ(pauses, 0) << "a HUD button under the modal is not hit";

    Rect card;
    ASSERT_TRUE(ScreenRectOf(*page.cards[2].object, screen, &card));
    dispatcher.PointerDown(0, card.Center(), screen);
    dispatcher.PointerUp(0, card.Center(), screen);
    // Cards are numbered from 0, so the third card passes 2. The list also shows that neither of
    // the earlier presses landed on a card.
    EXPECT_EQ(page.taken, std::vector<int>{2});

    page.modal.Show(false);
    dispatcher.PointerDown(0, pause.Center(), screen);
    dispatcher.PointerUp(0, pause.Center(), screen);
    EXPECT_EQ(pauses, 1) << "with the modal hidden the HUD takes presses again";
    // A second pointer is used here, so holding the stick does not depend on anything left over
    // from pointer 0.
    dispatcher.PointerDown(1, zone.Center(), screen);
    EXPECT_TRUE(hud.joystick->IsHeld());
    dispatcher.PointerUp(1, zone.Center(), screen);
}

// Anchor presets in a 1000 x 500 parent: size, inward margins, and stretched axes that
// keep the margin at both ends.
TEST(UiKitPlace, AnchorPresetsPlaceByInwardMargins) {
    // Each case uses a size of 100 x 50 and margins of 20 and 10, with y pointing up. At the top,
    // y is 500 - 10 - 50 = 440. A centred axis is shifted by the margin: (1000 - 100) / 2 + 20 =
    // 470. A stretched axis ignores the size and loses the margin twice: 1000 - 2 * 20 = 960.
    const struct {
        Anchor anchor;
        Rect expected;
    } cases[] = {
        {Anchor::TopLeft, {20, 500 - 10 - 50, 100, 50}},
        {Anchor::Top, {450 + 20, 500 - 10 - 50, 100, 50}},
        {Anchor::TopRight, {1000 - 20 - 100, 500 - 10 - 50, 100, 50}},
        {Anchor::Left, {20, 225 + 10, 100, 50}},
        {Anchor::Center, {450 + 20, 225 + 10, 100, 50}},
        {Anchor::Right, {1000 - 20 - 100, 225 + 10, 100, 50}},
        {Anchor::BottomLeft, {20, 10, 100, 50}},
        {Anchor::Bottom, {450 + 20, 10, 100, 50}},
        {Anchor::BottomRight, {1000 - 20 - 100, 10, 100, 50}},
        {Anchor::TopStretch, {20, 500 - 10 - 50, 960, 50}},
        {Anchor::MiddleStretch, {20, 225 + 10, 960, 50}},
        {Anchor::BottomStretch, {20, 10, 960, 50}},
        {Anchor::LeftStretch, {20, 10, 100, 480}},
        {Anchor::RightStretch, {1000 - 20 - 100, 10, 100, 480}},
        {Anchor::Stretch, {20, 10, 960, 480}},
    };
    Runtime runtime;
    RectTransform& rt = runtime.CreateObject("w").AddComponent<RectTransform>();
    for (const auto& c : cases) {
        // The same transform is used for all cases, so ApplyPlace has to set each value it depends
        // on; anything left from the previous anchor would show in the next rect.
        ApplyPlace(rt, {c.anchor, {100, 50}, {20, 10}});
        const Rect r = rt.ComputeLocalRect({1000, 500});
        EXPECT_EQ(r, c.expected) << "anchor " << static_cast<int>(c.anchor) << ": got "
                                 << Describe(r);
    }
}

TEST(UiKitPlace, ARowSplitsIntoEqualCellsWithGapsOnlyBetween) {
    Runtime runtime;
    UiKit kit{UiStyles{}};
    UiScreen screen = kit.Screen(runtime, "Row");
    UiRow row = kit.Row(*screen.safe, 4, {Anchor::BottomLeft, {1000, 100}}, 20.0f);
    CanvasLayout layout;
    // This is the reference size, so one canvas unit is one pixel and the expected numbers need no
    // scaling.
    layout.Build(*screen.canvas, {1080, 1920});
    float expectedX = 0.0f;
    for (GameObject* cell : row.cells) {
        const Rect r = layout.Find(*cell)->rect;
        EXPECT_NEAR(r.x, expectedX, 1e-3f);
        EXPECT_NEAR(r.width, 235.0f, 1e-3f) << "(1000 - 3 gaps of 20) / 4";
        EXPECT_EQ(r.height, 100.0f);
        // The cells start at 0, 255, 510 and 765. The last one ends at 1000, so no gap is spent
        // after it.
        expectedX += 235.0f + 20.0f;
    }
}

// The canvas scaler: the whole reference canvas always fits, and the safe area and the
// joystick's band follow the insets in screen pixels.
TEST(UiKitScreen, TheReferenceCanvasFitsAndTheSafeAreaCarriesThePage) {
    // The scale is the smaller of the two ratios to 1080 x 1920. For 1280 x 720 those are about
    // 1.19 and 0.375, so 0.375 is used; the canvas is then 1920 high and about 3413 wide.
    const struct {
        Vec2 screen;
        float scale;
        Vec2 canvas;
    } cases[] = {
        {{540, 960}, 0.5f, {1080, 1920}},
        {{540, 1260}, 0.5f, {1080, 2520}},               // narrower: matches width
        {{768, 1024}, 1024.0f / 1920.0f, {1440, 1920}},  // wider: matches height
        {{1280, 720}, 0.375f, {1280 / 0.375f, 1920}},
    };
    Runtime runtime;
    UiKit kit{UiStyles{}};
    // The last argument asks this screen for a joystick zone, which the checks below read from it.
    UiScreen screen = kit.Screen(runtime, "Screen", 0, true);
    for (const auto& c : cases) {
        EXPECT_NEAR(screen.canvas->ScaleFactor(c.screen), c.scale, 1e-5f);
        const Vec2 size = screen.canvas->CanvasSize(c.screen);
        EXPECT_NEAR(size.x, c.canvas.x, 0.05f);
        EXPECT_NEAR(size.y, c.canvas.y, 0.05f);
        // Neither side may fall below the reference, or a page designed for 1080 x 1920 would be
        // cut off. The small allowance is for float rounding.
        EXPECT_GE(size.x, 1080.0f - 0.01f);
        EXPECT_GE(size.y, 1920.0f - 0.01f);
    }
    Canvas::SetSafeAreaInsets({10, 20, 60, 34});
    CanvasLayout layout;
    layout.Build(*screen.canvas, {540, 960});
    // The insets are in screen pixels: 540 - 10 - 20 leaves a width of 510, and 960 - 60 - 34 a
    // height of 866. The rect starts at the left and bottom insets.
    EXPECT_EQ(layout.Find(*screen.safe)->rect, (Rect{10, 34, 510, 866}));
    EXPECT_EQ(layout.Find(*screen.root)->rect, (Rect{0, 0, 540, 960}));
    EXPECT_EQ(screen.canvas->JoystickZone({540, 960}), (Rect{10, 34, 510, 280}))
        << "560 canvas units at half scale, on the safe bottom";
    // Top and bottom together take 1800 of 960 pixels. The height must stop at 0 and not turn
    // negative, and the joystick's zone shrinks with it.
    Canvas::SetSafeAreaInsets({0, 0, 900, 900});
    EXPECT_EQ(screen.canvas->SafeRect({540, 960}).height, 0.0f) << "insets past the screen";
    EXPECT_EQ(screen.canvas->JoystickZone({540, 960}).height, 0.0f);
    Canvas::SetSafeAreaInsets({});
}

TEST(UiKitWidgets, ButtonsAndTogglesCallTheirHandlers) {
    Runtime runtime;
    UiKit kit{UiStyles{}};
    UiScreen screen = kit.Screen(runtime, "Widgets");
    GameObject& panel = kit.Panel(*screen.safe, {Anchor::Center, {800, 900}});
    int plain = 0;
    std::vector<int> arguments;
    std::vector<bool> values;
    UiButton ok = kit.Button(panel, "OK", [&plain] { ++plain; });
    // The number 7 is bound to the button when it is made and handed to the handler on each click,
    // so one handler can serve many buttons.
    UiButton buy = kit.Button(
        panel, "Buy", 7, [&arguments](int n) { arguments.push_back(n); }, ButtonStyle::Secondary,
        {}, "glyph:\xE2\x98\x85");
    UiToggle follow = kit.Toggle(panel, "Joystick follows the finger",
                                 [&values](bool on) { values.push_back(on); });
    ok.button->Click();
    buy.button->Click();
    follow.toggle->Click();
    // Turns the toggle off without calling the handler. The next click therefore turns it on
    // again, which is why the handler hears true twice and never false.
    follow.toggle->SetIsOnWithoutNotify(false);
    follow.toggle->Click();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(arguments, std::vector<int>{7});
    EXPECT_EQ(values, (std::vector<bool>{true, true}));
    EXPECT_EQ(ok.label->GetText(), "OK");
    ASSERT_NE(buy.icon, nullptr);
    EXPECT_EQ(ok.icon, nullptr);
    EXPECT_TRUE(follow.toggle->checkmark->ActiveSelf()) << "the on look shows while on";
    // Disabling changes both the behaviour and the look, and enabling has to bring back the colour
    // of the button's own style, here Secondary.
    kit.SetInteractable(buy, false);
    buy.button->Click();
    EXPECT_EQ(arguments, std::vector<int>{7}) << "a disabled button does not click";
    EXPECT_EQ(buy.background->color, kit.Styles().Button(ButtonStyle::Secondary).disabledColor);
    kit.SetInteractable(buy, true);
    EXPECT_EQ(buy.background->color, kit.Styles().Button(ButtonStyle::Secondary).color);

    // The panel stacks its children top down at the style's heights.
    CanvasLayout layout;
    layout.Build(*screen.canvas, {1080, 1920});
    const Rect a = layout.Find(*ok.object)->rect;
    const Rect b = layout.Find(*buy.object)->rect;
    const UiStyles& s = kit.Styles();
    EXPECT_EQ(a.height, s.Button(ButtonStyle::Primary).height);
    EXPECT_EQ(b.height, s.Button(ButtonStyle::Secondary).height);
    // The first button is on top, so the gap runs from its bottom edge down to the top of the
    // second.
    EXPECT_NEAR(a.y - b.YMax(), s.Panel(PanelStyle::Window).spacing, 1e-3f);
    EXPECT_NEAR(a.width, 800.0f - 2.0f * s.Panel(PanelStyle::Window).padding, 1e-3f);

    // A counter's number starts after its icon, whatever the row's width.
    UiCounter kills = kit.Counter(*screen.safe, "glyph:\xE2\x9A\x94", Color::White(),
                                  {Anchor::TopLeft, {300, 80}, {28, 200}});
    // The counter was added after the first layout, so the canvas has to be laid out again before
    // its parts can be found.
    layout.Build(*screen.canvas, {1080, 1920});
    const Rect icon = layout.Find(kills.icon->gameObject())->rect;
    const Rect number = layout.Find(kills.label->gameObject())->rect;
    EXPECT_EQ(icon.height, 80.0f);
    // The icon is as wide as the row is high, so 80 here, and the number gets the rest of the 300.
    EXPECT_EQ(icon.width, 80.0f);
    EXPECT_GT(number.x, icon.XMax());
    // The row starts 28 from the left and is 300 wide, so it ends at 328. The number's box reaches
    // that far.
    EXPECT_NEAR(number.XMax(), 328.0f, 1e-3f);
    EXPECT_EQ(kills.label->alignment, TextAlign::MiddleLeft);
}

TEST(UiKitStyles, TheShippedStylesLoadAndBrokenOnesNameFileAndField) {
    UiStyles shipped;
    std::string error;
    ASSERT_TRUE(LoadUiStyles(ContentPath("ui.json"), shipped, error)) << error;

    const test::UniqueTempFolder scratch("gunwake-ui-styles-test");
    const std::filesystem::path& folder = scratch.Path();
    std::ifstream in(ContentPath("ui.json"));
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Besides wrong types and names, some rows break limits: a title height of 90 is refused
    // beside a font size of 110, a toggle size can't be negative, and the list of card colours
    // can't be empty. The field path says where the error must point.
    const struct {
        const char* find;
        const char* replace;
        const char* field;
    } cases[] = {
        {"\"fontSize\": 110", "\"fontSize\": \"big\"", "text.title.fontSize"},
        {"\"height\": 140", "\"height\": 90", "text.title.height"},
        {"\"align\": \"middleLeft\"", "\"align\": \"justify\"", "text.body.align"},
        {"\"dimColor\": \"#000000AA\"", "\"dimColor\": \"black\"", "modal.dimColor"},
        {"\"titleColors\": [\"#E85040\", \"#408CE8\", \"#F0AA28\", \"#78BE50\"]",
         "\"titleColors\": []", "card.titleColors"},
        {"\"referenceResolution\": [1080, 1920]", "\"referenceResolution\": [1080]",
         "referenceResolution"},
        {"\"joystickZoneHeight\": 560", "\"joystickZoneHeight\": 1500", "joystickZoneHeight"},
        {"\"size\": [150, 80]", "\"size\": [150, -5]", "toggle.size"},
        {"\"rows\":  {\"spacing\": 16, \"padding\": 0, \"rowHeight\": 110},", "", "list.rows"},
    };
    for (const auto& c : cases) {
        std::string text = good;
        // The search takes the first match in the file. A text such as \"height\": 140 must
        // therefore appear for the title before anywhere else, or the wrong style would be broken
        // and the error would name another field.
        const size_t at = text.find(c.find);
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, std::string(c.find).size(), c.replace);
        const auto path = folder / "ui.json";
        std::ofstream(path) << text;
        UiStyles out;
        // A marker to compare with after the failed load. It shows that the loader does not write
        // into the caller's styles before the whole file has passed.
        out.edgeMargin = 1234.0f;
        std::string message;
        EXPECT_FALSE(LoadUiStyles(path.string(), out, message)) << c.field;
        EXPECT_NE(message.find("ui.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos)
            << "expected " << c.field << ": " << message;
        EXPECT_EQ(out.edgeMargin, 1234.0f) << "a failed load leaves the styles alone";
    }
}

// The battle's own screens with the widest texts they show: the HUD's counters and pause
// button beside the bars, and the pause panel, the end panel, the run summary and the chest
// screen with every ray out, each on its own modal over the HUD.
TEST_F(UiKitPages, TheBattleScreensFitEveryAspectClearOfTheJoystick) {
    // Only the HUD part of the scene is filled, which is enough to attach the screens to. The
    // player and the enemies are not needed for layout.
    BattleScene scene;
    scene.hud = BuildBattleHud(runtime, HudContent{}, kit);
    const BattleScreens screens = AttachBattleScreens(runtime, scene, ScreensContent{}, kit);
    scene.hud.healthBar->UpdateBar(9999, 9999, 9999, 9999);
    scene.hud.clock->SetText("99:59");
    screens.levelUI->killsTMP->SetText("99999");
    screens.levelUI->rewardedMoneyTMP->SetText("999.9K");
    LevelReward& reward = *screens.levelReward;
    reward.completeTMP->SetText("COMPLETE");
    reward.timeTMP->SetText("99:59");
    reward.killsTMP->SetText("99999");
    reward.playerLevelTMP->SetText("Level 99");
    // The second count is the largest value a signed 32-bit integer can hold, so a reward of that
    // type can't print a wider number.
    for (const char* count : {"5000", "2147483647"}) {
        // The lines are made from the screen's own prefab under its content object, so that they
        // are sized by the same layout as in play.
        GameObject& line =
            runtime.Instantiate(reward.rewardBlockPrefab, &reward.content->transform());
        line.GetComponent<RewardBlock>()->count->SetText(count);
    }
    RunSummary& summary = *screens.runSummary;
    // Each line the summary has is switched on and filled, so the panel is checked at its fullest.
    for (RunSummaryLine& line : summary.lines) {
        line.object->SetActive(true);
        line.name->SetText("Cocktail thrower");
        line.damage->SetText("99999999");
        line.kills->SetText("99999");
    }
    LevelChest& chest = *screens.levelChest;
    chest.chestMoneyTMP->SetText("449");
    for (const Handle<GameObject>& ray : chest.raysGO) {
        ray->SetActive(true);
    }
    GameObject& touch = scene.hud.joystick->gameObject();
    const std::set<const GameObject*> stick{&scene.hud.joystick->baseRect->gameObject(),
                                            &scene.hud.joystick->handleRect->gameObject()};
    for (const Aspect& aspect : kAspects) {
        Canvas::SetSafeAreaInsets(aspect.insets);
        ExpectPageFits(*scene.hud.screen.canvas, aspect,
                       {scene.hud.screen.root, scene.hud.screen.safe, &touch}, stick);
        // The modals are shown one at a time and hidden again after the check, so each is laid out
        // by itself above the HUD.
        for (GameObject* modal : {screens.levelUI->pausePanel.Get(), reward.endPanel.Get(),
                                  summary.summaryPanel.Get(), chest.levelChestPanel.Get()}) {
            modal->SetActive(true);
            Canvas* canvas = modal->transform().Parent()->gameObject().GetComponent<Canvas>();
            ASSERT_NE(canvas, nullptr);
            const GameObject& root = canvas->gameObject();
            // Relies on the way the kit builds a screen: the modal hangs directly below the
            // canvas, and the canvas's first child is the safe area. A change to that order would
            // exempt the wrong object here.
            const GameObject* safe = &root.transform().Children().front()->gameObject();
            ExpectPageFits(*canvas, aspect, {&root, safe, modal}, {});
            modal->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace gw
