/*
 * Lays out the lobby's canvases at six screen shapes and checks that widgets stay inside the safe
 * area and that unwrapped text fits its box, then runs the rotating background for three simulated
 * minutes to check when its segments change. The layout test opens the panels on one fixture, sets
 * the safe area insets for a shape and hands each canvas to ExpectFits, which builds the layout
 * and measures it. The insets are static state of Canvas, so they are set before each measurement
 * and cleared at the end.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/GlobalVar.h"
#include "lobby/LobbyUI.h"
#include "lobby/LobbyWorld.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Label.h"
#include "scenes/UiKit.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace gw {
namespace {

using test::LobbyFixture;

// Slack for float rounding, so a widget flush with the edge of the safe area still passes.
constexpr float kEps = 0.5f;  // pixels

struct Aspect {
    const char* name;
    Vec2 screen;
    ScreenInsets insets;
};

// Portrait phones (with and without a notch), a tablet and a landscape desktop window.
const Aspect kAspects[] = {
    {"9:16", {540, 960}, {}},  {"9:16 notch", {540, 960}, {0, 0, 60, 34}},
    {"9:21", {540, 1260}, {}}, {"3:4", {768, 1024}, {}},
    {"16:9", {1280, 720}, {}}, {"16:9 notch", {1280, 720}, {64, 64, 0, 22}},
};

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// With the slack, an inner left edge at 59.6 passes against an outer edge at 60, because the limit
// is 59.5; 59.4 fails.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kEps && inner.y >= outer.y - kEps &&
           inner.XMax() <= outer.XMax() + kEps && inner.YMax() <= outer.YMax() + kEps;
}

// Every widget of a lobby screen inside the safe area, and every label's longest line
// inside its box (the dims cover the whole screen by design).
void ExpectFits(Canvas& canvas, const Aspect& aspect) {
    // The caller sets the insets first, since SafeRect below depends on them.
    CanvasLayout layout;
    layout.Build(canvas, aspect.screen);
    const Rect safe = canvas.SafeRect(aspect.screen);
    // Counts the widgets really compared; without it an empty layout would pass the loop
    // unnoticed.
    int checked = 0;
    for (const UiElement& e : layout.Elements()) {
        if (e.depth <= 1 || (e.rectTransform && e.rectTransform->fitSafeArea)) {
            continue;
        }
        const std::string where =
            std::string(aspect.name) + ": '" + e.object->Name() + "' at " + Describe(e.rect);
        ++checked;
        EXPECT_TRUE(Inside(e.rect, safe)) << where << " leaves the safe area " << Describe(safe);
        // Wrapped labels are left out because the line count below sees explicit newlines and not
        // automatic breaks.
        if (e.label && !e.label->GetText().empty() && !e.label->wrap) {
            // Brings the font size to the pixels of e.rect: size 40 at a canvas scale of 0.5 and
            // an element scale of 1 is 20.
            const float size = e.label->fontSize * layout.ScaleFactor() * e.scale.y;
            const std::string& text = e.label->GetText();
            int lines = 1;
            for (char ch : StripColorTags(text)) {
                lines += ch == '\n' ? 1 : 0;
            }
            // A closing newline opens no visible line: "a\nb\nc\n" counts 1 + 3 - 1 = 3 lines.
            lines -= !text.empty() && text.back() == '\n' ? 1 : 0;
            EXPECT_LE(EstimatedTextWidth(text, size), e.rect.width + kEps)
                << where << ": \"" << text << "\" is wider than its box";
            EXPECT_LE(size * static_cast<float>(lines), e.rect.height + kEps)
                << where << ": \"" << text << "\" is cut";
        }
    }
    EXPECT_GE(checked, 2) << aspect.name << ": the page laid out nothing";
}

// The widest texts the screens show: a ten-digit bank, guns near the top, the save notice.
TEST(LobbyLayoutTest, EveryPanelFitsPortraitPhonesATabletAndALandscapeWindow) {
    // One level below the top keeps a price and the green next-level part on the pistol's card; at
    // the top both give way to shorter text.
    SaveData stored;
    stored.money = 2000000000;
    stored.gunLevel = {50, 50, 50};
    stored.talentLevel = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    LobbyFixture lobby(&stored);
    LobbyUI& ui = lobby.ui();
    ui.OnClickArmoryButton();
    ui.OnClickTalentsButton();
    ui.OnClickSettingsButton();
    // Passing false brings up the failed-save notice, so NoticeCanvas has text to measure.
    ui.ShowSaveResult(false);
    for (const char* name : {"LobbyCanvas", "NoticeCanvas"}) {
        GameObject* screen = lobby.runtime().FindObject(name);
        ASSERT_NE(screen, nullptr) << name;
        for (const Aspect& aspect : kAspects) {
            Canvas::SetSafeAreaInsets(aspect.insets);
            ExpectFits(*screen->GetComponent<Canvas>(), aspect);
        }
    }
    for (const Handle<GameObject>& panel : ui.panelsGO) {
        SCOPED_TRACE(panel->Name());
        for (const Aspect& aspect : kAspects) {
            Canvas::SetSafeAreaInsets(aspect.insets);
            ExpectFits(*panel->GetComponent<Canvas>(), aspect);
        }
    }
    Canvas::SetSafeAreaInsets({});
}

// The background turns 1.3 degrees a second and moves a segment on each quarter turn.
TEST(LobbyWorldTest, SegmentsMoveOnEveryQuarterTurn) {
    Runtime runtime;
    GameObject& ring = runtime.CreateObject("Ring");
    auto& world = ring.AddComponent<LobbyWorld>();
    GameObject& a = runtime.CreateObject("A", &ring.transform());
    GameObject& b = runtime.CreateObject("B", &ring.transform());
    world.planes = {a, b};
    // No rotator is assigned, so after this first frame the component must have taken its own
    // object.
    runtime.RunFrames(1);
    EXPECT_EQ(world.rotator, Handle<GameObject>(ring));
    std::vector<std::pair<int32_t, int32_t>> seen;
    int changes = 0;
    double firstChange = 0.0;
    const float step = 1.0f / 60.0f;
    // 180 s covers the third change at 173.1 s and ends well before a fourth at about 242.3 s.
    for (int frame = 0; frame < 60 * 180; ++frame) {
        const int32_t before = world.curPlane;
        runtime.Frame(step);
        if (world.curPlane != before) {
            if (changes++ == 0) {
                firstChange = Time::GameTime();
            }
            seen.emplace_back(world.curPlane, world.nextPlane);
        }
        // The angle stays within a quarter turn centred on 0, and the lower bound has slack for
        // rounding when it drops by 90 degrees.
        ASSERT_GT(world.angle, -45.0f - 1e-3f);
        ASSERT_LE(world.angle, 45.0f);
    }
    EXPECT_NEAR(firstChange, 45.0 / 1.3, 0.1) << "the first change after about 34.6 s";
    // Stops here if there are too few changes, because the next lines index the first two.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(1, 0));
    EXPECT_EQ(seen[1], std::make_pair(0, 1));
    EXPECT_EQ(changes, 3) << "then one every 69.2 s: at 34.6, 103.8 and 173.1 s";
    // The segment placed next sits a quarter turn on from the current one.
    const float angle = Angle(a.transform().LocalRotation(), b.transform().LocalRotation());
    EXPECT_NEAR(angle, 90.0f, 0.5f);
}

}  // namespace
}  // namespace gw
