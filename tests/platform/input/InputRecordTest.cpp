/*
 * Drives pointer and key records through the runtime's frame and checks what the joystick, the
 * button and the Input state make of them. An InputFrame's record is filled first and
 * Runtime::Frame then applies it, so game code reacts inside the frame and not when input arrives.
 * Pointer positions are in canvas units, and a separate test pins down how those map to pixels.
 * Input is global state, so the tests that use it reset it before and after, and detach their
 * InputFrame from the runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputRecord.h"
#include "platform/input/Joystick.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace gw {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

// The battle screen's shape: a joystick whose zone is the whole screen, resting low in the
// middle, and a pause button in the top-right corner drawn over it. Input arrives only as
// records applied inside the runtime's frame.
class FrameInputFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        // The runtime keeps this pointer and reads the record during Frame, so a test changes the
        // record between frames and leaves the pointer alone.
        runtime.SetFrameInput(&frameInput);
        GameObject& root = runtime.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        zone = &runtime.CreateObject("zone", &root.transform());
        test::AddRect(*zone, {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0});
        zone->AddComponent<Image>().color = Color::Clear();
        GameObject& base = runtime.CreateObject("base", &zone->transform());
        // Both anchors are one point, so on a 1080 x 1920 canvas the base rests at (0.5 * 1080,
        // 0.18 * 1920) = (540, 345.6). BaseCenter relies on that single anchor point and on the
        // centred pivot.
        test::AddRect(base, {0.5f, 0.18f}, {0.5f, 0.18f}, kCentre, {0, 0}, {280, 280});
        GameObject& handle = runtime.CreateObject("handle", &base.transform());
        test::AddRect(handle, kCentre, kCentre, kCentre, {0, 0}, {120, 120});
        stick = &zone->AddComponent<Joystick>();
        // In canvas units: a finger 60 from the centre gives an axis of 0.5, and one 120 or more
        // away gives 1.
        stick->radius = 120;
        stick->baseRect = base.GetComponent<RectTransform>();
        stick->handleRect = handle.GetComponent<RectTransform>();
        GameObject& pause = runtime.CreateObject("pause", &root.transform());
        // On a 1080 x 1920 canvas the centre is at (930, 1770) and the button reaches 100 units to
        // each side. PauseCenter repeats the offset of 150, so the two must change together.
        test::AddRect(pause, {1, 1}, {1, 1}, kCentre, {-150, -150}, {200, 200});
        pause.AddComponent<Image>();
        pause.AddComponent<Button>().onClick.Subscribe(
            pause, [this](int) { clicks.push_back(runtime.clock().frameCount); });
        // One empty frame runs the new objects at the fixture's screen size before a test sends
        // its first event.
        Frame({});
    }
    void TearDown() override {
        // frameInput is declared after runtime and so is destroyed first; detaching it here keeps
        // the runtime from holding a pointer to a dead member.
        runtime.SetFrameInput(nullptr);
        Input::Reset();
    }

    // One frame with these events at the fixture's screen size.
    void Frame(const std::vector<InputEvent>& events) {
        // Clearing first keeps the previous frame's events from being applied a second time.
        frameInput.record.Clear();
        frameInput.record.screenSize = screen;
        frameInput.record.events = events;
        runtime.Frame(1.0 / 60.0);
    }
    // The base's centre in canvas units (the zone covers the canvas).
    Vec2 BaseCenter() const {
        const RectTransform& base = *stick->baseRect.Get();
        return base.anchorMin * CanvasSize() + base.anchoredPosition;
    }
    // 540 x 960 pixels have a scale of 0.5, which gives 1080 x 1920 canvas units.
    Vec2 CanvasSize() const { return screen / ReferenceCanvasScale(screen); }
    Vec2 PauseCenter() const { return CanvasSize() - Vec2(150, 150); }

    Runtime runtime;
    InputFrame frameInput;
    Vec2 screen{540, 960};
    GameObject* zone = nullptr;
    Joystick* stick = nullptr;
    std::vector<int64_t> clicks;  // the frame of each click
};

// The position goes into the event as it is, in canvas units. The id tells fingers apart, and 0 is
// the mouse.
InputEvent Down(int id, Vec2 at) {
    return {InputEventType::PointerDown, id, Key::Unknown, at};
}
InputEvent Move(int id, Vec2 at) {
    return {InputEventType::PointerMove, id, Key::Unknown, at};
}
InputEvent Up(int id, Vec2 at) {
    return {InputEventType::PointerUp, id, Key::Unknown, at};
}

TEST_F(FrameInputFixture, FingerPathsPlaceAndDragTheJoystick) {
    const Vec2 rest{540, 0.18f * 1920};
    const Vec2 pause{930, 1770};
    struct Case {
        const char* title;
        bool follow;
        // One inner list per frame, with its events in the order they are applied within that
        // frame.
        std::vector<std::vector<InputEvent>> frames;
        bool held;
        Vec2 axes;
        Vec2 base;  // centre, canvas units
    };
    // The expected values follow from the radius of 120. A drag from 500 to 800 ends 300 away, so
    // a following base is pulled to 800 - 120 = 680 and the axis reads 1. Turning back to 740 is
    // then 60 from the new centre, hence 0.5 at once; from a base still at 500 it would be 240
    // away and read 1.
    const Case cases[] = {
        {"a press low on the left puts the stick there",
         true,
         {{Down(1, {200, 300})}},
         true,
         {0, 0},
         {200, 300}},
        {"so does a press high up the screen",
         true,
         {{Down(1, {700, 1500})}},
         true,
         {0, 0},
         {700, 1500}},
        {"a drag inside the rim steers",
         true,
         {{Down(1, {500, 500})}, {Move(1, {560, 500})}},
         true,
         {0.5f, 0},
         {500, 500}},
        {"past the rim the base follows the finger",
         true,
         {{Down(1, {500, 500})}, {Move(1, {800, 500})}},
         true,
         {1, 0},
         {680, 500}},
        {"past the rim with follow off the base stays",
         false,
         {{Down(1, {500, 500})}, {Move(1, {800, 500})}},
         true,
         {1, 0},
         {500, 500}},
        {"turning back after following responds at once",
         true,
         {{Down(1, {500, 500})}, {Move(1, {800, 500})}, {Move(1, {740, 500})}},
         true,
         {0.5f, 0},
         {680, 500}},
        {"down and drag in one frame",
         true,
         {{Down(1, {500, 500}), Move(1, {500, 440})}},
         true,
         {0, -0.5f},
         {500, 500}},
        {"a second finger does not take the stick over",
         true,
         {{Down(1, {300, 400})},
          {Down(2, {800, 1200})},
          {Move(2, {1000, 1200}), Move(1, {300, 460})}},
         true,
         {0, 0.5f},
         {300, 400}},
        {"the first finger lifts: the second does not steer",
         true,
         {{Down(1, {300, 400})},
          {Down(2, {800, 1200})},
          {Up(1, {300, 400})},
          {Move(2, {900, 1200})}},
         false,
         {0, 0},
         rest},
        {"the mouse is a finger",
         true,
         {{Down(0, {600, 700})}, {Move(0, {600, 640})}},
         true,
         {0, -0.5f},
         {600, 700}},
        {"a press on the button leaves the stick alone",
         true,
         {{Down(1, pause)}, {Move(1, pause - Vec2(400, 400))}},
         false,
         {0, 0},
         rest},
        {"released, the next press places it anew",
         true,
         {{Down(1, {200, 300})}, {Up(1, {200, 300})}, {Down(1, {900, 600})}},
         true,
         {0, 0},
         {900, 600}},
    };
    for (const Case& c : cases) {
        stick->followFinger = c.follow;
        for (const auto& events : c.frames) {
            Frame(events);
        }
        EXPECT_EQ(stick->IsHeld(), c.held) << c.title;
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.axes.x, 1e-3f) << c.title;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.axes.y, 1e-3f) << c.title;
        EXPECT_NEAR(BaseCenter().x, c.base.x, 0.05f) << c.title;
        EXPECT_NEAR(BaseCenter().y, c.base.y, 0.05f) << c.title;
        // Every finger lifts before the next case.
        frameInput.record.Clear();
        // Losing focus releases the fingers without a PointerUp. The case that presses the button
        // therefore ends without a click, which the check after the loop counts on.
        frameInput.record.focused = false;
        runtime.Frame(1.0 / 60.0);
        Frame({});
        EXPECT_FALSE(stick->IsHeld()) << c.title << ": focus loss lets go";
        EXPECT_NEAR(BaseCenter().y, rest.y, 0.05f) << c.title << ": back at rest";
    }
    EXPECT_TRUE(clicks.empty()) << "no case released over the button";
}

TEST_F(FrameInputFixture, AReplayedStreamClicksInsideTheFrameAtEveryScreenSize) {
    for (const Vec2 size : {Vec2(540, 960), Vec2(1080, 1920), Vec2(1280, 720), Vec2(900, 2100)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // PauseCenter works from `screen`, so this has to change before `on` is computed. At 1280
        // x 720 the canvas is about 3413 x 1920 and the button's centre lies near (3263, 1770).
        screen = size;
        const Vec2 on = PauseCenter();
        // 300 units away on both axes, well outside the button's half size of 100.
        const Vec2 off = on - Vec2(300, 300);
        std::vector<InputRecord> records(6);
        for (InputRecord& r : records) {
            r.screenSize = size;
        }
        // records[0] stays empty, so the canvas gets one frame at the new size before the press
        // lands on it.
        records[1].PointerDown(1, on);
        records[2].PointerUp(1, on);  // a click
        records[3].PointerDown(1, on);
        records[4].PointerMove(1, off);
        records[5].PointerUp(1, off);  // dragged off first: no click
        std::vector<std::vector<int64_t>> runs;
        // Both runs share one runtime, whose frame count keeps rising, while the source is rebuilt
        // so that it starts again from the first record.
        for (int run = 0; run < 2; ++run) {
            clicks.clear();
            RecordedInput source(records);
            // The number the next frame will have. The release in records[2] falls in the third
            // frame, so its click is stored as first + 2 and becomes 2 once `first` is taken off.
            const int64_t first = runtime.clock().frameCount + 1;
            for (size_t i = 0; i < records.size(); ++i) {
                frameInput.record.Clear();
                const size_t before = clicks.size();
                source.Pump(frameInput.record);
                EXPECT_EQ(clicks.size(), before) << "pumping input runs no game code";
                runtime.Frame(1.0 / 60.0);
            }
            for (int64_t& frame : clicks) {
                frame -= first;  // relative to the run's first frame
            }
            runs.push_back(clicks);
        }
        ASSERT_EQ(runs[0], std::vector<int64_t>{2}) << "one click, in the frame of the release";
        EXPECT_EQ(runs[1], runs[0]) << "the replay clicks the same";
    }
}

TEST(InputRecordTest, CanvasUnitsMapToPixelsByTheReferenceCanvas) {
    struct Case {
        Vec2 screen;
        Vec2 canvasSize;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}},
        {{540, 960}, {1080, 1920}},
        // Wider than the reference: the height matches and the canvas grows sideways.
        {{1280, 720}, {1280.0f / 0.375f, 1920}},
        // Taller than the reference: the width matches.
        {{540, 1260}, {1080, 2520}},
    };
    for (const Case& c : cases) {
        // The screen's far corner maps to the canvas size. The scale is the smaller of width /
        // 1080 and height / 1920: for 1280 x 720 that is min(1.185, 0.375) = 0.375, and for 540 x
        // 1260 it is min(0.5, 0.656) = 0.5, which turns 1260 into 2520.
        const Vec2 corner = PixelsToCanvas(c.screen, c.screen);
        EXPECT_NEAR(corner.x, c.canvasSize.x, 0.01f) << c.screen.x;
        EXPECT_NEAR(corner.y, c.canvasSize.y, 0.01f) << c.screen.x;
        // With the same screen size both ways, the two conversions must undo each other.
        const Vec2 back = CanvasToPixels(corner, c.screen);
        EXPECT_NEAR(back.x, c.screen.x, 0.01f);
        EXPECT_NEAR(back.y, c.screen.y, 0.01f);
    }
}

TEST(InputRecordTest, KeysAndFocusFromRecordsFollowTheFrameRules) {
    Input::Reset();
    Runtime runtime;
    InputFrame frameInput;
    runtime.SetFrameInput(&frameInput);
    bool downSeen = false;
    frameInput.record.KeyDown(Key::Space);
    frameInput.record.KeyUp(Key::Space);  // a tap within one poll
    // Inside the frame the tap is this frame's press.
    struct Probe : Component {
        bool* seen = nullptr;
        // Latches the result, since GetKeyDown is false again once Frame has returned. `seen` has
        // to be set before the first frame runs.
        void OnFrame() override { *seen = *seen || Input::GetKeyDown(Key::Space); }
    };
    runtime.CreateObject("probe").AddComponent<Probe>().seen = &downSeen;
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(downSeen);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space)) << "spent at the frame's end";

    frameInput.record.Clear();
    frameInput.record.KeyDown(Key::D);
    runtime.Frame(1.0 / 60.0);
    // Unlike GetKeyDown, the axis follows the held key, so it can still be read after the frame.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    frameInput.record.Clear();
    // No KeyUp comes with the focus loss, so the held D has to be let go by the loss itself;
    // otherwise the axis would stay at 1.
    frameInput.record.focused = false;
    runtime.Frame(1.0 / 60.0);
    EXPECT_FALSE(Input::HasFocus());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "a key held while the window went away";
    // Detached before the locals go out of scope, because frameInput is destroyed before runtime.
    runtime.SetFrameInput(nullptr);
    Input::Reset();
}

}  // namespace
}  // namespace gw
