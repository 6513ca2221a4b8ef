/*
 * Tests the search for a clear place on screen and the collecting of the rectangles to avoid. The
 * PlaceClear tests share one portrait layout in which y grows upwards and a rectangle's x and y
 * are its lower left corner. PlaceClear reports a shift, not a position, so the tests add it to
 * the card before judging the result. The last test builds an object tree and reads its rectangles
 * through ScreenKeepOut::Collect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenKeepOut.h"

namespace gw {
namespace {

const Rect kScreen{0, 0, 540, 960};
// The gap between the bars, y 860 to 900, is 40 high, so the cards of 30 and 34 below fit in it.
const std::vector<Rect> kKeepOuts{
    {20, 900, 500, 40},    // a bar across the top
    {120, 820, 300, 40},   // a shorter one under it
    {200, 100, 140, 140},  // the joystick
};

// The comparisons are strict: a card whose top is at 900 only touches the bar that starts there
// and counts as clear.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// Over the top bar, the card's top must drop from 935 to 900; the listed 36 adds a gap of 1. Over
// the shorter bar, 30 up to y 860 beats 40 down. The card above the screen needs 50 to come back
// in, which lands it on the bar, so it goes on to 111.
TEST(PlaceClear, MovesACardOnScreenAndOffTheHudByTheShortestWay) {
    const struct {
        const char* name;
        Rect card;
        Vec2 expected;  // the shift, give or take the gap kept from an edge
    } cases[] = {
        {"a clear card stays", {40, 400, 60, 30}, {0, 0}},
        {"past the right edge", {500, 400, 60, 30}, {-20, 0}},
        {"past the bottom left corner", {-10, -5, 60, 30}, {10, 5}},
        {"over the top bar: just under it", {240, 905, 60, 30}, {0, -36}},
        {"over the top bar's end: down beside the shorter bar", {60, 890, 60, 30}, {0, -21}},
        {"over the shorter bar: up into the gap between the bars", {240, 830, 60, 30}, {0, 31}},
        {"over the joystick's left edge: out to the left", {180, 150, 60, 30}, {-41, 0}},
        {"above the screen and over the bar", {250, 980, 60, 30}, {0, -111}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Vec2 shift;
        ASSERT_TRUE(PlaceClear(k.card, kScreen, kKeepOuts, &shift));
        EXPECT_NEAR(shift.x, k.expected.x, 1.5f);
        EXPECT_NEAR(shift.y, k.expected.y, 1.5f);
        const Rect moved{k.card.x + shift.x, k.card.y + shift.y, k.card.width, k.card.height};
        EXPECT_GE(moved.x, -0.01f);
        EXPECT_GE(moved.y, -0.01f);
        EXPECT_LE(moved.XMax(), kScreen.width + 0.01f);
        EXPECT_LE(moved.YMax(), kScreen.height + 0.01f);
        for (const Rect& keepOut : kKeepOuts) {
            EXPECT_FALSE(Overlaps(moved, keepOut));
        }
    }
}

TEST(PlaceClear, ACardThatFitsNowhereIsRefused) {
    Vec2 shift;
    EXPECT_FALSE(PlaceClear({0, 0, 600, 30}, kScreen, kKeepOuts, &shift))
        << "wider than the screen";
    // The two rectangles overlap from y 480 to 500 and together cover the whole screen.
    const std::vector<Rect> everything{{0, 0, 540, 500}, {0, 480, 540, 480}};
    EXPECT_FALSE(PlaceClear({100, 100, 60, 30}, kScreen, everything, &shift));
}

// Every card on a grid over (and past) a portrait screen ends up clear, or is refused.
TEST(PlaceClear, NoPlaceItGivesCoversTheHudOrLeavesTheScreen) {
    int placed = 0;
    for (float y = -40; y < 1000; y += 13) {
        for (float x = -40; x < 580; x += 11) {
            const Rect card{x, y, 70, 34};
            Vec2 shift;
            if (!PlaceClear(card, kScreen, kKeepOuts, &shift)) {
                ADD_FAILURE() << "a small card at " << x << ", " << y << " found no place";
                continue;
            }
            ++placed;
            const Rect moved{x + shift.x, y + shift.y, card.width, card.height};
            ASSERT_TRUE(moved.x >= -0.01f && moved.y >= -0.01f && moved.XMax() <= 540.01f &&
                        moved.YMax() <= 960.01f)
                << x << ", " << y;
            for (const Rect& keepOut : kKeepOuts) {
                ASSERT_FALSE(Overlaps(moved, keepOut)) << x << ", " << y;
            }
        }
    }
    // The grid has 80 rows of 57 cards, 4560 in all, so a low count means the loops hardly ran.
    EXPECT_GT(placed, 1000);
}

TEST(ScreenKeepOut, CollectsTheLaidOutRectanglesOfActiveKeepOuts) {
    Runtime runtime;
    ScreenKeepOut* joystick;
    {
        Runtime::BuildScope scope(runtime);
        GameObject& root = runtime.CreateObject("Hud");
        auto& canvas = root.AddComponent<Canvas>();
        canvas.referenceResolution = {1080, 1920};
        canvas.matchWidthOrHeight = 0;
        GameObject& bar = runtime.CreateObject("Bar", &root.transform());
        auto& rt = bar.AddComponent<RectTransform>();
        rt.SetAnchors({0, 1}, {1, 1});
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 100};
        bar.AddComponent<ScreenKeepOut>();
        GameObject& stick = runtime.CreateObject("Stick", &root.transform());
        auto& srt = stick.AddComponent<RectTransform>();
        srt.anchoredPosition = {0, -600};
        srt.sizeDelta = {200, 200};
        joystick = &stick.AddComponent<ScreenKeepOut>();
        // A keep-out on a world canvas, or on no canvas, takes no screen space.
        GameObject& card = runtime.CreateObject("Card");
        card.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
        runtime.CreateObject("Inner", &card.transform()).AddComponent<RectTransform>();
        card.transform().Children()[0]->gameObject().AddComponent<ScreenKeepOut>();
        runtime.CreateObject("Loose").AddComponent<ScreenKeepOut>();
    }
    std::vector<Rect> rects;
    ScreenKeepOut::Collect(runtime, {540, 960}, rects);
    ASSERT_EQ(rects.size(), 2u);
    // The canvas scale is 540 / 1080 = 0.5. The bar is 50 high and hangs from 960, so it starts at
    // 910. The stick's centre is 300 below the middle, at (270, 180), and half its 100 pixels off
    // each gives (220, 130).
    EXPECT_EQ(rects[0], (Rect{0, 910, 540, 50}));
    EXPECT_EQ(rects[1], (Rect{220, 130, 100, 100}));
    joystick->gameObject().SetActive(false);
    // The vector still holds the first result, so a count of 1 also shows that Collect replaces
    // the contents.
    ScreenKeepOut::Collect(runtime, {540, 960}, rects);
    EXPECT_EQ(rects.size(), 1u) << "a hidden joystick keeps nothing clear";
}

}  // namespace
}  // namespace gw
