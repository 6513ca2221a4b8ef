/*
 * Drives the static Input state the way a window backend would and checks what the game reads back
 * from it. In the joystick tests a scripted finger goes through the canvas to whichever control
 * takes the press, and the stick's deflection comes out as the Horizontal and Vertical axes. The
 * other tests feed keys, a gamepad stick and scripted axes straight into Input, with BeginFrame
 * and EndFrame marking where a key press starts and stops counting as new. Since Input outlives
 * each test, the fixtures reset it before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace gw {
namespace {

// With equal anchors sizeDelta is the rect's own size; with spread anchors it is added to the span
// between them, so {0, 0} fills that span exactly.
RectTransform& AddRect(GameObject& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    auto& rt = go.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// Portrait screen at the reference size (1 pixel per canvas unit). The joystick zone is the
// lower half; a pause button is drawn over the zone's lower-right corner.
class JoystickFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        // Must follow Reset, which puts the default dead zone back.
        Input::gamepadDeadZone = 0.0f;
        GameObject& root = runtime.CreateObject("Canvas");
        root.AddComponent<Canvas>().referenceResolution = {1080, 1920};
        zone = &runtime.CreateObject("zone", &root.transform());
        // Covers x 0 to 1080 and y 0 to 960, so the zone's centre is (540, 480).
        AddRect(*zone, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
        zone->AddComponent<Image>().color = Color::Clear();
        GameObject& base = runtime.CreateObject("base", &zone->transform());
        AddRect(base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
        GameObject& handle = runtime.CreateObject("handle", &base.transform());
        AddRect(handle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        stick = &zone->AddComponent<Joystick>();
        stick->radius = 100;
        stick->baseRect = base.GetComponent<RectTransform>();
        stick->handleRect = handle.GetComponent<RectTransform>();
        // Created after the zone under the same parent, so it is drawn on top. Its anchor is the
        // corner (1080, 0), which puts it at (930, 150), inside the zone's area.
        GameObject& pause = runtime.CreateObject("pause", &root.transform());
        AddRect(pause, {1, 0}, {1, 0}, {-150, 150}, {200, 200});
        pause.AddComponent<Image>();
        pause.AddComponent<Button>().onClick.Subscribe(pause, [this](int) { ++pauses; });
        runtime.RunFrames(1);
    }
    void TearDown() override { Input::Reset(); }

    // UI-space point (origin bottom-left) to the window position a backend feeds.
    static Vec2 Window(Vec2 ui) { return {ui.x, 1920 - ui.y}; }
    Vec2 BasePosition() const { return stick->baseRect->anchoredPosition; }

    // Declared first and so destroyed last: zone and stick below are plain pointers to objects
    // made through it.
    Runtime runtime;
    ScriptedInput script{{1080, 1920}};
    GameObject* zone = nullptr;
    Joystick* stick = nullptr;
    int pauses = 0;
};

TEST_F(JoystickFixture, AxesForFingerPathsWithFollowOnAndOff) {
    const Vec2 press{300, 420};
    const Vec2 baseAtPress{300 - 540, 420 - 480};  // from the zone's centre, its anchor
    struct Case {
        const char* title;
        std::vector<Vec2> moves;  // finger offsets from the press point
        bool follow;
        Vec2 axes;
        Vec2 baseShift;  // how far the base was dragged along
    };
    // The radius is 100, so an offset of 50 reads 0.5. Past the rim only the direction counts:
    // (300, 400) is 500 long and reads (0.6, 0.8). With follow on, the base takes up the excess of
    // 400 along that direction, (240, 320). That is why coming back from 300 to 250 reads 0.5 with
    // follow, the base now being at 200, but still 1 without it.
    const Case cases[] = {
        {"inside the rim", {{50, 0}}, false, {0.5f, 0}, {0, 0}},
        {"inside the rim, follow", {{50, 0}}, true, {0.5f, 0}, {0, 0}},
        {"diagonal inside", {{-30, 40}}, false, {-0.3f, 0.4f}, {0, 0}},
        {"past the rim clamps", {{300, 0}}, false, {1, 0}, {0, 0}},
        {"past the rim drags the base", {{300, 0}}, true, {1, 0}, {200, 0}},
        {"back from past the rim", {{300, 0}, {250, 0}}, false, {1, 0}, {0, 0}},
        {"back from past the rim, follow", {{300, 0}, {250, 0}}, true, {0.5f, 0}, {200, 0}},
        {"down and back, follow", {{0, -300}, {0, -150}}, true, {0, 0.5f}, {0, -200}},
        {"diagonal past the rim stays on the disc", {{300, 400}}, false, {0.6f, 0.8f}, {0, 0}},
        {"diagonal past the rim, follow", {{300, 400}}, true, {0.6f, 0.8f}, {240, 320}},
    };
    // One stick serves all the cases, so each must end with its finger lifted and the base at
    // rest, or the next would start from a shifted base.
    for (const Case& c : cases) {
        stick->followFinger = c.follow;
        script.Down(0, Window(press));
        EXPECT_TRUE(stick->IsHeld()) << c.title;
        // Offsets count from the press point, not from the previous move.
        for (Vec2 m : c.moves) {
            script.Move(0, Window(press + m));
        }
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.axes.x, 1e-4f) << c.title;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.axes.y, 1e-4f) << c.title;
        const Vec2 base = BasePosition();
        EXPECT_NEAR(base.x, baseAtPress.x + c.baseShift.x, 1e-3f) << c.title;
        EXPECT_NEAR(base.y, baseAtPress.y + c.baseShift.y, 1e-3f) << c.title;
        // The handle is placed relative to the base, so it shows the deflection times the radius
        // wherever the base has been dragged.
        EXPECT_NEAR(stick->handleRect->anchoredPosition.x, c.axes.x * 100, 1e-3f) << c.title;

        script.Up(0, Window(press + c.moves.back()));
        EXPECT_EQ(Input::GetAxes(), Vec2(0, 0)) << c.title << ": release returns to 0";
        EXPECT_EQ(BasePosition(), Vec2(0, 0)) << c.title << ": the base goes back to rest";
    }
}

TEST_F(JoystickFixture, PressOnAButtonNeverMovesTheStick) {
    const Vec2 onPause{1080 - 150, 150};
    script.Down(1, Window(onPause));
    // Ends at (530, 450), off the button but well inside the zone. The finger belongs to what it
    // pressed first, so passing over the zone must not hand it to the stick.
    script.Move(1, Window(onPause + Vec2(-400, 300)));
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(Input::GetAxes(), Vec2(0, 0));
    script.Up(1, Window(onPause + Vec2(-400, 300)));
    EXPECT_EQ(pauses, 0) << "released off the button";
    ASSERT_TRUE(script.TapObject(*runtime.FindObject("pause")));
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(stick->IsHeld());

    // Above the zone nothing takes the press.
    script.Down(2, Window({540, 1500}));
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_FALSE(Input::GetPointerSlot(0).overUi);
}

TEST_F(JoystickFixture, InactiveJoystickReadsZeroAndLetsGo) {
    script.Down(0, Window({300, 420}));
    script.Move(0, Window({350, 420}));
    ASSERT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    // No finger is lifted and no frame runs before the next read, so hiding the object must clear
    // the axis at once.
    zone->SetActive(false);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(stick->IsHeld()) << "hiding the stick drops the finger";
    // The finger is still down and now 100 units from its press point; a stick that had kept hold
    // of it would read 1 when shown again.
    script.Move(0, Window({400, 420}));
    zone->SetActive(true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "shown again, it waits for a new press";
}

class InputFrameTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputFrameTest, KeyDownIsTrueInExactlyOneFrame) {
    // The key state and its "went down" edge are separate: the edge waits for BeginFrame, so all
    // the code in one frame sees the same answer.
    Input::FeedKey(Key::T, true);
    EXPECT_FALSE(Input::GetKeyDown(Key::T)) << "fed between frames: it counts from the next";
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::T));
    EXPECT_TRUE(Input::GetKey(Key::T));
    Input::FeedKey(Key::T, true);  // auto-repeat
    Input::EndFrame();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::T)) << "held, or repeated by the OS, is not a new press";
    EXPECT_TRUE(Input::GetKey(Key::T));
    Input::EndFrame();

    // Three events arrive in one gap between frames. The release of T and the press of F11 must
    // both survive until the next BeginFrame, although F11 is already up by then.
    Input::FeedKey(Key::T, false);
    Input::FeedKey(Key::F11, true);
    Input::FeedKey(Key::F11, false);  // down and up within one poll
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::T));
    EXPECT_TRUE(Input::GetKeyDown(Key::F11)) << "a quick tap is still seen";
    EXPECT_FALSE(Input::GetKey(Key::F11));
    Input::EndFrame();
    // EndFrame itself drops the edge, without waiting for the next BeginFrame.
    EXPECT_FALSE(Input::GetKeyDown(Key::F11));
}

TEST_F(InputFrameTest, KeyboardGamepadAndScriptFeedTheSameAxes) {
    struct Case {
        const char* title;
        std::vector<Key> keys;
        Vec2 stick;
        Vec2 scripted;
        Vec2 axes;
    };
    // Each axis picks its source on its own. In the mixed case A gives -1 against the gamepad's
    // 0.5, so horizontal is -1, while vertical takes the gamepad's -0.6 over the scripted 0.2. Two
    // keys together give (1, 1), which is not scaled back to length 1.
    const Case cases[] = {
        {"nothing", {}, {0, 0}, {0, 0}, {0, 0}},
        {"WASD", {Key::D, Key::W}, {0, 0}, {0, 0}, {1, 1}},
        {"arrows", {Key::Left, Key::Down}, {0, 0}, {0, 0}, {-1, -1}},
        {"opposite keys cancel", {Key::A, Key::D}, {0, 0}, {0, 0}, {0, 0}},
        {"gamepad alone", {}, {0.3f, -0.6f}, {0, 0}, {0.3f, -0.6f}},
        {"largest magnitude wins per axis", {Key::A}, {0.5f, -0.6f}, {0, 0.2f}, {-1, -0.6f}},
        {"scripted (the bot)", {}, {0, 0}, {0.25f, -1}, {0.25f, -1}},
    };
    for (const Case& c : cases) {
        // Fed keys stay held until released, so without this the D and W of one case would leak
        // into the next. It also restores the dead zone, hence the line after it.
        Input::Reset();
        Input::gamepadDeadZone = 0.0f;
        for (Key k : c.keys) {
            Input::FeedKey(k, true);
        }
        Input::FeedGamepadStick(c.stick);
        Input::SetScriptedAxes(c.scripted);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.axes.x, 1e-5f) << c.title;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.axes.y, 1e-5f) << c.title;
    }
    // A name that is not a known axis reads as zero instead of failing.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);

    Input::Reset();  // the default dead zone, 0.2
    Input::FeedGamepadStick({0.15f, 0.0f});
    EXPECT_EQ(Input::GetAxes(), Vec2(0, 0)) << "inside the dead zone";
    // Merely subtracting the dead zone would leave 0.8 here, so the remaining range has to be
    // stretched back to 1.
    Input::FeedGamepadStick({1.0f, 0.0f});
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f) << "full deflection still reaches 1";
}

TEST(KeyTest, NamesRoundTrip) {
    // Starts at 1 to leave out value 0, and relies on the key values running without gaps up to
    // kKeyCount. Two keys sharing a name would fail too, since the name can lead back to only one
    // of them.
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("Hyper"), Key::Unknown);
}

}  // namespace
}  // namespace gw
