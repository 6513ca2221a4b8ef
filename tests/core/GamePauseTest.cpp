/*
 * Checks how the time scale stops for a pause and climbs back along a curve on resume. Turn drives
 * the pause directly, while Hold and Release let several screens share it, so that the battle
 * resumes when the last one lets go. The state is static, so the fixture resets it on both sides
 * of each test. At a fixed 50 frames per second a resume moves its progress by 0.04 a frame and
 * ends after about 26 frames, which is why the tests run 30 or more to see it through.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CoreTestSupport.h"
#include "core/GamePause.h"
#include "core/GlobalVar.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

class GamePauseTest : public ::testing::Test {
  protected:
    GamePauseTest() {
        test::ResetCoreStatics();
        runtime.clock().targetFrameRate = 50;  // 0.02 s of real time a frame: 0.04 progress
        // The object belongs to the runtime, so this pointer is good only while the runtime lives.
        pause = &runtime.CreateObject("Pause").AddComponent<GamePause>();
        // Overshoots and ends low, to show the clamp and the exact 1 at the end.
        pause->animationCurve = AnimationCurve{{0, 0, 3, 3}, {0.5f, 1.5f, 0, 0}, {1, 0.5f, 0, 0}};
        runtime.RunFrames(1);
    }
    ~GamePauseTest() override { test::ResetCoreStatics(); }

    Runtime runtime;
    GamePause* pause;
};

TEST_F(GamePauseTest, PauseStopsAtOnceAndResumeFollowsTheClampedCurveForHalfASecond) {
    GamePause::Turn(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(GlobalVar::paused);
    runtime.RunFrames(10);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "a pause lasts until the resume";

    GamePause::Turn(false);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the resume starts at the next frame";
    float progress = 0.0f;
    int frames = 0;
    while (GamePause::isUnpausing) {
        runtime.RunFrames(1);
        ++frames;
        // The frame that ends the resume sets the scale to 1 instead of the curve's last value of
        // 0.5, so it must not be compared with the curve.
        if (!GamePause::isUnpausing) {
            break;
        }
        progress += 0.02f * 2;
        // Halfway through, the curve reaches 1.5 and the clamp holds the scale at 1.
        const float expected = std::clamp(pause->animationCurve.Evaluate(progress), 0.0f, 1.0f);
        ASSERT_NEAR(Time::TimeScale(), expected, 1e-5f) << "frame " << frames;
        ASSERT_TRUE(GlobalVar::paused);
    }
    // 25 frames of 0.02 s bring progress to 1; the frame after that sets exactly 1.
    EXPECT_NEAR(frames, 26, 1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(GlobalVar::paused);
    EXPECT_EQ(GamePause::time, 1.0f);
}

TEST_F(GamePauseTest, PauseDuringAResumeJumpsBackToPausedWithProgressZero) {
    GamePause::Turn(true);
    GamePause::Turn(false);
    // Five frames bring progress to 0.2, so the resume is clearly under way when the pause comes.
    runtime.RunFrames(5);
    ASSERT_GT(Time::TimeScale(), 0.0f);
    GamePause::Turn(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(GamePause::time, 0.0f);
    EXPECT_FALSE(GamePause::isUnpausing);
    // 30 frames are 0.6 s, longer than a whole resume, so one that had not been cancelled would
    // show here.
    runtime.RunFrames(30);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(GlobalVar::paused);

    GamePause::Turn(false);
    runtime.RunFrames(1);
    EXPECT_NEAR(GamePause::time, 0.04f, 1e-6f) << "the curve starts again from 0";
}

TEST_F(GamePauseTest, RepeatedTurnsAreTheSameAsOne) {
    GamePause::Turn(true);
    GamePause::Turn(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    GamePause::Turn(false);
    runtime.RunFrames(5);
    const float progress = GamePause::time;
    GamePause::Turn(false);
    runtime.RunFrames(1);
    // Progress goes from 0.2 to 0.24; a restart would give 0.04.
    EXPECT_NEAR(GamePause::time, progress + 0.04f, 1e-6f) << "a second resume does not restart";
}

TEST_F(GamePauseTest, ResumeWhileRunning) {
    // Right after program start progress is 0, so the curve runs from the beginning.
    GamePause::Turn(false);
    runtime.RunFrames(1);
    EXPECT_NEAR(GamePause::time, 0.04f, 1e-6f);
    runtime.RunFrames(40);
    ASSERT_EQ(Time::TimeScale(), 1.0f);

    // After an earlier resume progress stays 1: the next frame ends it and nothing dips.
    GamePause::Turn(false);
    runtime.RunFrames(1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(GamePause::isUnpausing);
}

TEST_F(GamePauseTest, ModalScreensTakeTurnsAndTheLastHolderResumes) {
    ASSERT_TRUE(GamePause::Hold(PauseHolder::CardMenu));
    // A refused Hold leaves no trace: the chest is not recorded as a holder and must ask again
    // once the card menu is gone.
    EXPECT_FALSE(GamePause::Hold(PauseHolder::LevelChest)) << "never two modal screens at once";
    EXPECT_FALSE(GamePause::IsHeld(PauseHolder::LevelChest));
    EXPECT_FALSE(GamePause::ModalFree(PauseHolder::LevelChest));
    EXPECT_TRUE(GamePause::Hold(PauseHolder::PausePanel)) << "the pause panel is not modal";

    GamePause::Release(PauseHolder::CardMenu);
    runtime.RunFrames(30);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the pause panel still holds the battle";
    // The modal place is free again although the pause panel still holds the pause; the two are
    // tracked apart.
    EXPECT_TRUE(GamePause::ModalFree(PauseHolder::LevelChest));
    ASSERT_TRUE(GamePause::Hold(PauseHolder::LevelChest));
    GamePause::Release(PauseHolder::PausePanel);
    runtime.RunFrames(30);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the chest still holds the battle";

    GamePause::Release(PauseHolder::LevelChest);
    runtime.RunFrames(30);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the last holder lets the battle go";
    EXPECT_FALSE(GlobalVar::paused);
}

TEST_F(GamePauseTest, ANewBattleStartsWithNobodyHolding) {
    ASSERT_TRUE(GamePause::Hold(PauseHolder::LevelChest));
    Runtime next;  // the next battle scene brings its own pause component
    next.CreateObject("Pause").AddComponent<GamePause>();
    // Holders are static and outlive a runtime, so the chest's hold would carry over if the new
    // component did not clear it. No frame is run first: the clearing is expected as soon as the
    // component is added.
    EXPECT_FALSE(GamePause::AnyHeld());
    EXPECT_TRUE(GamePause::ModalFree(PauseHolder::CardMenu));
}

}  // namespace
}  // namespace gw
