/*
 * Presses points on a small canvas and checks which element takes the pointer and which button
 * reports a click. The fixture builds overlapping, hidden, blocking and disabled elements, and
 * each button adds its own number to a shared list when clicked. A click needs both a press and a
 * release, so the tests drive the dispatcher through the pair and then read the list. A separate
 * test covers a toggle's value, checkmark and notifications without a pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/Toggle.h"

namespace gw {
namespace {

using test::MakeRect;

// The screen has the size of the reference resolution, so the canvas scale is 1 and test points
// can be given in canvas units.
const Vec2 kScreen{1080, 1920};

// A screen with a pass-through background, two overlapping buttons (B drawn over A), an
// inactive button over both, a plain blocking image at the bottom and a greyed-out button.
class HitTestFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& root = runtime.CreateObject("Canvas");
        root.AddComponent<Canvas>().referenceResolution = kScreen;
        Transform& r = root.transform();
        GameObject& background =
            MakeRect(runtime, "bg", r, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        background.AddComponent<Image>().raycastTarget = false;
        // Buttons are 400 wide, so A covers x 140 to 540 and B below covers 340 to 740. They share
        // 340 to 540, and both cover y 760 to 1160.
        AddButton("A", r, {540 - 200, 960}, 1);
        GameObject& b = AddButton("B", r, {540 + 0, 960}, 2);
        // A label child of B: a hit on it goes to B.
        GameObject& label = MakeRect(runtime, "label", b.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0, 0}, {100, 100});
        label.AddComponent<Image>();
        // C has the same rectangle as B and is added later, so it would win every press on B if it
        // were active.
        GameObject& c = AddButton("C", r, {540, 960}, 3);
        c.SetActive(false);
        // Anchored along the bottom edge, it covers the full width from y 0 to 300 and has no
        // button to click.
        GameObject& blocker =
            MakeRect(runtime, "blocker", r, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300});
        blocker.AddComponent<Image>();
        // It spans y 1500 to 1900, clear of the other buttons. Its image still takes the press
        // although the button refuses the click.
        AddButton("grey", r, {540, 1700}, 4).GetComponent<Button>()->interactable = false;
    }

    GameObject& AddButton(const char* name, Transform& parent, Vec2 centre, int argument) {
        // Both anchors are at the parent's lower left corner and the pivot is in the middle, so
        // `centre` is measured from that corner.
        GameObject& go =
            MakeRect(runtime, name, parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {400, 400});
        go.AddComponent<Image>();
        auto& button = go.AddComponent<Button>();
        button.argument = argument;
        // The handler receives the button's argument, so the list shows which buttons clicked and
        // in what order.
        button.onClick.Subscribe(go, [this](int n) { clicks.push_back(n); });
        return go;
    }

    Runtime runtime;
    PointerDispatcher dispatcher;
    std::vector<int> clicks;
};

TEST_F(HitTestFixture, TopmostRaycastTargetTakesThePress) {
    struct Case {
        const char* title;
        Vec2 point;
        bool overUi;
        std::vector<int> clicks;
    };
    // At (540, 960) the point lies in the label, which covers 490 to 590 across and has an image
    // but no button of its own.
    const Case cases[] = {
        {"only A", {200, 960}, true, {1}},
        {"A and B overlap: B is drawn later", {450, 960}, true, {2}},
        {"only B (the inactive C above is skipped)", {700, 960}, true, {2}},
        {"B's child routes to B", {540, 960}, true, {2}},
        {"plain image blocks, nothing clicks", {540, 100}, true, {}},
        {"background passes through to nothing", {540, 1400}, false, {}},
        {"not interactable: taken, no click", {540, 1700}, true, {}},
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and would otherwise carry clicks over from the previous
        // case.
        clicks.clear();
        EXPECT_EQ(dispatcher.PointerDown(0, c.point, kScreen), c.overUi) << c.title;
        // Asked between press and release, while the pointer is still down.
        EXPECT_EQ(dispatcher.IsPointerOverUi(0), c.overUi) << c.title;
        dispatcher.PointerUp(0, c.point, kScreen);
        EXPECT_EQ(clicks, c.clicks) << c.title;
    }
}

TEST_F(HitTestFixture, ReleaseElsewhereOrAfterDeactivationDoesNotClick) {
    dispatcher.PointerDown(0, {200, 960}, kScreen);  // on A
    dispatcher.PointerMove(0, {900, 960}, kScreen);
    dispatcher.PointerUp(0, {900, 960}, kScreen);  // over B
    EXPECT_TRUE(clicks.empty()) << "a press on A released over B clicks neither";

    // Press and release share one point, so only the deactivation in between can stop the click.
    dispatcher.PointerDown(1, {200, 960}, kScreen);
    runtime.FindObject("A")->SetActive(false);
    dispatcher.PointerUp(1, {200, 960}, kScreen);
    EXPECT_TRUE(clicks.empty()) << "a button hidden while pressed must not click";
}

TEST(ToggleTest, ClickNotifiesAndWithoutNotifyDoesNot) {
    Runtime runtime;
    GameObject& go = runtime.CreateObject("toggle");
    GameObject& mark = runtime.CreateObject("mark", &go.transform());
    auto& toggle = go.AddComponent<Toggle>();
    toggle.checkmark = mark;
    std::vector<bool> heard;
    toggle.onValueChanged.Subscribe(go, [&](bool on) { heard.push_back(on); });

    // The checkmark has to follow even on the silent path; only the subscribers are left out.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.ActiveSelf());
    EXPECT_TRUE(heard.empty());
    toggle.Click();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.ActiveSelf()) << "checkmark follows the value";
    toggle.SetIsOn(false);  // no change, no notification
    // The single entry comes from Click, which turned the value from true to false.
    EXPECT_EQ(heard, std::vector<bool>{false});
}

}  // namespace
}  // namespace gw
