/*
 * Checks the rectangles that canvas layout computes for anchored, scaled, stacked, shrunken and
 * screen-dependent elements. Most tests build a small hierarchy, run a layout for a given screen
 * size and look up each element's resulting rectangle. Rectangles are given by their lower left
 * corner with y pointing up, in pixels for screen canvases and in canvas units for a world canvas.
 * Results belong to the last build, so a change to the hierarchy or to a setting needs another
 * build before it shows. Canvas scale and image fill are tested directly, without a layout.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace gw {
namespace {

using test::MakeRect;

::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected) {
    // Allows for float rounding in the scale and anchor arithmetic. A NaN fails too, since any
    // comparison with it is false.
    const float tol = 0.01f;
    if (std::abs(actual.x - expected.x) < tol && std::abs(actual.y - expected.y) < tol &&
        std::abs(actual.width - expected.width) < tol &&
        std::abs(actual.height - expected.height) < tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.width << " x "
           << actual.height << "), expected (" << expected.x << ", " << expected.y << ", "
           << expected.width << " x " << expected.height << ")";
}

// The logarithms of the width and height ratios are blended by `match`. For 2160x1920 the ratios
// are 2 and 1, so halfway gives 2^0.5 = 1.41421, where a plain average would give 1.5.
TEST(CanvasTest, ScaleFactorMatchesWidthOrHeightInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},    {{540, 960}, 0.5f, 0.5f},   {{1920, 1080}, 0.0f, 1.77778f},
        {{1920, 1080}, 1.0f, 0.5625f}, {{1920, 1080}, 0.5f, 1.0f}, {{2160, 1920}, 0.5f, 1.41421f},
    };
    Runtime runtime;
    auto& canvas = runtime.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-4f)
            << "screen " << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// One anchored HUD laid out in portrait and landscape: stretched top bar, a corner panel
// with a centred child, and a scaled element.
TEST(CanvasLayoutTest, AnchoredRectsInPortraitAndLandscape) {
    Runtime runtime;
    GameObject& root = runtime.CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0.5f;
    Transform& r = root.transform();
    // The arguments after the parent are lower anchor, upper anchor, pivot, position and size. On
    // a stretched axis the size is added to the anchored span: 1080 - 40 = 1040 wide, starting at
    // x 20. The top sits at 1920 - 20 = 1900, so y is 1800.
    GameObject& bar = MakeRect(runtime, "bar", r, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 100});
    // The pivot is the panel's lower right corner, placed 10 in from the right: x = 1080 - 10 -
    // 200 = 870.
    GameObject& corner =
        MakeRect(runtime, "corner", r, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 150});
    GameObject& child = MakeRect(runtime, "child", corner.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0, 0}, {100, 50});
    GameObject& scaled = MakeRect(runtime, "scaled", r, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0, 0}, {100, 100});
    // Local scale grows the element about its pivot: 100 becomes 200 around the centre (540, 960),
    // giving (440, 860).
    scaled.transform().SetLocalScale({2, 2, 1});
    GameObject& hidden =
        MakeRect(runtime, "hidden", r, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    hidden.SetActive(false);

    struct Case {
        Vec2 screen;
        Rect bar, corner, child, scaled;
    };
    // At match 0.5 the turned screen also has scale 1, as the ratios 1.7778 and 0.5625 cancel out.
    // Sizes stay the same there and only the anchors move.
    const Case cases[] = {
        {{1080, 1920},
         {20, 1800, 1040, 100},
         {870, 10, 200, 150},
         {920, 60, 100, 50},
         {440, 860, 200, 200}},
        {{1920, 1080},
         {20, 960, 1880, 100},
         {1710, 10, 200, 150},
         {1760, 60, 100, 50},
         {860, 440, 200, 200}},
        // Half the reference: everything is half size, the anchors hold.
        {{540, 960},
         {10, 900, 520, 50},
         {435, 5, 100, 75},
         {460, 30, 50, 25},
         {220, 430, 100, 100}},
    };
    // One layout object serves all the screens, so each build has to replace the elements of the
    // one before.
    CanvasLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "x" << c.screen.y);
        layout.Build(canvas, c.screen);
        // Guards the indexing below.
        ASSERT_EQ(layout.Elements().size(), 5u) << "canvas + 4 active elements, hidden skipped";
        // Draw order: hierarchy order, children right after their parent.
        EXPECT_EQ(layout.Elements()[0].object, &root);
        EXPECT_EQ(layout.Elements()[1].object, &bar);
        EXPECT_EQ(layout.Elements()[2].object, &corner);
        EXPECT_EQ(layout.Elements()[3].object, &child);
        EXPECT_EQ(layout.Elements()[4].object, &scaled);
        EXPECT_TRUE(RectNear(layout.Elements()[0].rect, {0, 0, c.screen.x, c.screen.y}));
        EXPECT_TRUE(RectNear(layout.Find(bar)->rect, c.bar));
        EXPECT_TRUE(RectNear(layout.Find(corner)->rect, c.corner));
        EXPECT_TRUE(RectNear(layout.Find(child)->rect, c.child));
        EXPECT_TRUE(RectNear(layout.Find(scaled)->rect, c.scaled));
        // The build also stores the rectangle in the component itself, where it can be read
        // without the layout.
        EXPECT_TRUE(RectNear(child.GetComponent<RectTransform>()->LastRect(), c.child));
    }

    // Reparenting through the Transform moves the element into the new parent's rect.
    child.transform().SetParent(&bar.transform(), false);
    // The child keeps its anchors and its 100 x 50 size. The bar's centre is (540, 1850), so its
    // corner lands at (490, 1825).
    layout.Build(canvas, {1080, 1920});
    EXPECT_TRUE(RectNear(layout.Find(child)->rect, {490, 1825, 100, 50}));
}

TEST(CanvasLayoutTest, WorldCanvasIsLaidOutAboutItsCentreInCanvasUnits) {
    Runtime runtime;
    GameObject& root = runtime.CreateObject("BossBar");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldSize = {200, 40};
    GameObject& fill = MakeRect(runtime, "fill", root.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                {0, 0}, {-10, -10});
    CanvasLayout layout;
    // The screen size is passed but does not show in the expected values, which follow from
    // worldSize alone.
    layout.Build(canvas, {1080, 1920});
    // The origin is the canvas centre, so 200 x 40 runs from -100 to 100 and from -20 to 20. The
    // fill's size of -10 takes 5 off each side.
    EXPECT_TRUE(RectNear(layout.Elements()[0].rect, {-100, -20, 200, 40}));
    EXPECT_TRUE(RectNear(layout.Find(fill)->rect, {-95, -15, 190, 30}));
}

TEST(VerticalLayoutGroupTest, StacksActiveChildrenFromTheTop) {
    Runtime runtime;
    GameObject& root = runtime.CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    GameObject& list = MakeRect(runtime, "list", root.transform(), {0, 0}, {0, 0}, {0, 0},
                                {100, 100}, {400, 1000});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the different numbers reveal: x starts at 100 + 10
    // and the width is 400 - 10 - 20 = 370.
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    // The group places its children itself, so this anchor and the position of 999 must have no
    // effect on the result.
    GameObject& a = MakeRect(runtime, "a", list.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0.5f, 0.5f}, {999, 999}, {50, 100});
    GameObject& off =
        MakeRect(runtime, "off", list.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 300});
    // If it were counted, its 300 and one more spacing would push b down by 305.
    off.SetActive(false);
    GameObject& b =
        MakeRect(runtime, "b", list.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 60});

    CanvasLayout layout;
    layout.Build(canvas, {1080, 1920});
    // Width fills the padded width; the inactive child leaves no gap.
    EXPECT_TRUE(RectNear(layout.Find(a)->rect, {110, 100 + 1000 - 30 - 100, 370, 100}));
    EXPECT_TRUE(RectNear(layout.Find(b)->rect, {110, 100 + 1000 - 30 - 100 - 5 - 60, 370, 60}));
    // Adds up to 235, from the content and padding and not from the list's own height of 1000.
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 30 + 100 + 5 + 60 + 40);

    // Without width control b keeps its own 50 and is pushed to the right padding: x = 100 + 400 -
    // 20 - 50 = 430. The fixed child height of 80 replaces both 100 and 60, which happens to leave
    // b's y at 905 as before.
    group.controlChildWidth = false;
    group.childAlignment = HorizontalAlign::Right;
    group.childHeight = 80;
    layout.Build(canvas, {1080, 1920});
    EXPECT_TRUE(
        RectNear(layout.Find(b)->rect, {100 + 400 - 20 - 50, 1100 - 30 - 80 - 5 - 80, 50, 80}));
}

TEST(ImageTest, FilledImageShowsItsFractionFromTheOrigin) {
    Image image;
    image.type = ImageType::Filled;
    const Rect r{100, 50, 200, 20};
    struct Case {
        FillOrigin origin;
        float fill;
        Rect visible;
        float u0, u1;
    };
    // The fraction is clamped to 0..1, and the texture range is cut along with the rectangle. From
    // the right, 0.25 of 200 starts at 100 + 150 = 250 and shows u from 0.75 to 1.
    const Case cases[] = {
        {FillOrigin::Left, 0.25f, {100, 50, 50, 20}, 0, 0.25f},
        {FillOrigin::Left, 1.5f, {100, 50, 200, 20}, 0, 1},
        {FillOrigin::Left, -1.0f, {100, 50, 0, 20}, 0, 0},
        {FillOrigin::Right, 0.25f, {250, 50, 50, 20}, 0.75f, 1},
    };
    for (const Case& c : cases) {
        image.fillOrigin = c.origin;
        image.fillAmount = c.fill;
        // Starting at -1, outside the valid range, exposes an output that was never written.
        float u0 = -1, u1 = -1;
        EXPECT_TRUE(RectNear(image.VisibleRect(r, &u0, &u1), c.visible)) << "fill " << c.fill;
        EXPECT_FLOAT_EQ(u0, c.u0);
        EXPECT_FLOAT_EQ(u1, c.u1);
    }
    // The fill amount is still 0.25 from the last case, so a full rectangle shows that a simple
    // image ignores it. The u outputs may be left out.
    image.type = ImageType::Simple;
    EXPECT_TRUE(RectNear(image.VisibleRect(r), r));
}

// A panel taller than the room its parent gives shrinks about its pivot until it fits,
// its children and their fonts with it; one that fits keeps its size. A safe-area
// rectangle follows the screen's insets whatever its parent.
TEST(CanvasLayoutTest, ShrinkToFitAndSafeAreaRects) {
    Runtime runtime;
    GameObject& root = runtime.CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1000, 1000};
    Transform& r = root.transform();
    // 1000 x 600, from y 200 to 800.
    GameObject& room =
        MakeRect(runtime, "room", r, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -400});
    // It hangs from its top edge at 800 - 50 = 750 with 550 of room below. 1100 has to halve to
    // fit, and the width halves with it, from 400 to 200.
    GameObject& tall = MakeRect(runtime, "tall", room.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                {0, -50}, {400, 1100});
    tall.GetComponent<RectTransform>()->shrinkToFit = true;
    GameObject& inner =
        MakeRect(runtime, "inner", tall.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // At 200 tall it fits the 600 of the room, so the same flag must leave it alone: shrinking to
    // fit does not enlarge.
    GameObject& small = MakeRect(runtime, "small", room.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0, 0}, {300, 200});
    small.GetComponent<RectTransform>()->shrinkToFit = true;
    // Its authored 10 x 10 at the room's corner is ignored once fitSafeArea is set.
    GameObject& safe =
        MakeRect(runtime, "safe", room.transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    safe.GetComponent<RectTransform>()->fitSafeArea = true;

    // The insets are left, right, top and bottom: 1000 - 10 - 20 = 970 wide and 1000 - 30 - 40 =
    // 930 tall, from (10, 40).
    Canvas::SetSafeAreaInsets({10, 20, 30, 40});
    CanvasLayout layout;
    layout.Build(canvas, {1000, 1000});
    // The insets are static and would leak into later tests. They can be cleared already, as the
    // rectangles were computed by the build.
    Canvas::SetSafeAreaInsets({});
    // The top stays 50 under the room's top (y 750); half the height reaches the room's floor.
    EXPECT_TRUE(RectNear(layout.Find(tall)->rect, {400, 200, 200, 550}));
    EXPECT_TRUE(RectNear(layout.Find(inner)->rect, {400, 200, 200, 550}));
    EXPECT_NEAR(layout.Find(inner)->scale.y, 0.5f, 1e-5f) << "fonts shrink with the panel";
    EXPECT_TRUE(RectNear(layout.Find(small)->rect, {350, 400, 300, 200}));
    EXPECT_TRUE(RectNear(layout.Find(safe)->rect, {10, 40, 970, 930}));
}

// One page for both ways of holding the phone: upright the list stacks at its authored
// size; on its side it takes its landscape size, sets the children in a row and grows to
// its cap into the room it has.
TEST(CanvasLayoutTest, ALandscapeLayoutTakesTheLandscapeSizeRowAndGrowth) {
    Runtime runtime;
    GameObject& root = runtime.CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1000, 1000};
    canvas.scaleMode = CanvasScaleMode::Expand;  // one canvas unit per pixel here
    GameObject& list = MakeRect(runtime, "list", root.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                {0, -100}, {800, 1200});
    auto& rect = *list.GetComponent<RectTransform>();
    rect.shrinkToFit = true;
    // Holds the size used on a wide screen and the largest growth factor. Upright, neither is
    // applied.
    rect.landscape = LandscapeRect{{1400, 300}, 1.2f};
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 10, 10};
    group.spacing = 20;
    group.rowInLandscape = true;
    GameObject* cards[3];
    // Iterating by reference to pointer fills the array in place. The cards share one name, so
    // they are looked up by object.
    for (GameObject*& card : cards) {
        card =
            &MakeRect(runtime, "card", list.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 100});
    }

    CanvasLayout layout;
    // The list's top is at 2000 - 100 = 1900, and 1200 below it is y 700.
    layout.Build(canvas, {1000, 2000});
    EXPECT_FALSE(layout.Landscape());
    EXPECT_TRUE(RectNear(layout.Find(list)->rect, {100, 700, 800, 1200})) << "upright: no growth";
    // Each card is a height of 100 plus a spacing of 20 further down, so their lower edges are at
    // 1790, 1670 and 1550.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(RectNear(layout.Find(*cards[i])->rect,
                             {110, 1900 - 10 - 100 - 120.0f * static_cast<float>(i), 780, 100}));
    }

    layout.Build(canvas, {2000, 1000});
    EXPECT_TRUE(layout.Landscape());
    // 1400 x 300 grown by its cap of 1.2 (the room would allow 1.43 across, 3 down).
    EXPECT_TRUE(RectNear(layout.Find(list)->rect, {160, 540, 1680, 360}));
    // Padding takes 20 and the two gaps take 40, which leaves about 446.67 for each card, before
    // growth.
    const float width = (1400.0f - 20.0f - 40.0f) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        // Measured in the list's own units from its left edge. The growth of 1.2 applies to it
        // afterwards, followed by the list's x of 160. Vertically the cards fill the padded
        // height: 300 - 20 = 280, grown to 336, starting at 540 + 12.
        const float x = 10.0f + static_cast<float>(i) * (width + 20.0f);
        EXPECT_TRUE(
            RectNear(layout.Find(*cards[i])->rect, {160 + 1.2f * x, 552, 1.2f * width, 336}))
            << "card " << i;
        EXPECT_NEAR(layout.Find(*cards[i])->scale.y, 1.2f, 1e-5f) << "fonts grow with the row";
    }
    // Uses the card's authored height of 100, not the 280 it was stretched to in the row.
    EXPECT_FLOAT_EQ(group.PreferredHeight(true), 10 + 100 + 10) << "a row is one card tall";
    // The argument picks the arrangement, not the last build, which was landscape. Stacked, the
    // total is 360.
    EXPECT_FLOAT_EQ(group.PreferredHeight(false), 10 + 3 * 100 + 2 * 20 + 10);
}

}  // namespace
}  // namespace gw
