/*
 * Checks how sequences, the coroutines a component starts, advance with frames. A started sequence
 * runs at once up to its first wait and is resumed by later frames; waits end by game time, real
 * time or the next frame. The Timeline component notes frame numbers or markers in a vector, and
 * the tests compare them after a set number of frames. A sequence also ends when it is stopped or
 * when its owner is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

class Timeline : public Component {
  public:
    std::vector<int64_t> marks;  // frame numbers at which each wait ended

    Sequence GameWaits() {
        co_await WaitSeconds(0.5);
        marks.push_back(Time::FrameCount());
        co_await WaitSeconds(0.5);
        marks.push_back(Time::FrameCount());
    }
    Sequence RealWait() {
        co_await WaitRealSeconds(0.5);
        marks.push_back(Time::FrameCount());
    }
    Sequence Frames() {
        marks.push_back(Time::FrameCount());
        co_await NextFrame();
        marks.push_back(Time::FrameCount());
        co_await NextFrame();
        marks.push_back(Time::FrameCount());
    }
    Sequence Inner() {
        co_await NextFrame();
        marks.push_back(1);
    }
    Sequence Outer() {
        co_await Inner();
        marks.push_back(2);
        co_await Inner();
        marks.push_back(3);
    }
    // Never finishes by itself, so it ends only by being stopped or along with its owner.
    Sequence Forever() {
        for (;;) {
            co_await NextFrame();
            marks.push_back(Time::FrameCount());
        }
    }
};

struct Fixture : ::testing::Test {
    // Must be declared before timeline, whose initializer already creates an object in it.
    // GoogleTest builds a new fixture for each test, so frame counts start afresh.
    Runtime runtime;
    Timeline& timeline = runtime.CreateObject("t").AddComponent<Timeline>();
    Fixture() { runtime.clock().targetFrameRate = 10; }
};

using SequenceTest = Fixture;

TEST_F(SequenceTest, GameTimeWaitsUnderTimeScaleOneAndZero) {
    struct Case {
        float scale;
        std::vector<int64_t> expected;
    };
    // 10 frames a second: a half-second wait ends on the fifth frame after it began.
    for (const Case& c : {Case{1.0f, {5, 10}}, Case{0.0f, {}}}) {
        SCOPED_TRACE(c.scale);
        timeline.marks.clear();
        Time::SetTimeScale(c.scale);
        // The second case starts at frame 20, so marks are made relative to the start before they
        // are compared.
        const int64_t start = runtime.clock().frameCount;
        timeline.StartSequence(timeline.GameWaits());
        runtime.RunFrames(20);
        for (int64_t& m : timeline.marks) {
            m -= start;
        }
        EXPECT_EQ(timeline.marks, c.expected);
        // At scale 0 the first wait is still pending here and would otherwise outlast its case.
        timeline.StopAllSequences();
    }
}

TEST_F(SequenceTest, RealTimeWaitsGoOnWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    timeline.StartSequence(timeline.RealWait());
    runtime.RunFrames(10);
    EXPECT_EQ(timeline.marks, (std::vector<int64_t>{5}));
}

TEST_F(SequenceTest, OneFrameWaitsAndNestedSequences) {
    timeline.StartSequence(timeline.Frames());
    runtime.RunFrames(3);
    // The 0 is noted inside StartSequence, before any frame has run.
    EXPECT_EQ(timeline.marks, (std::vector<int64_t>{0, 1, 2}));

    timeline.marks.clear();
    timeline.StartSequence(timeline.Outer());
    runtime.RunFrames(3);
    // Frame 1 ends the first inner wait, returns to Outer and starts the second Inner, giving 1
    // and 2; frame 2 gives 1 and 3. Entering and leaving a nested sequence costs no frame.
    EXPECT_EQ(timeline.marks, (std::vector<int64_t>{1, 2, 1, 3}));
}

TEST_F(SequenceTest, AHandleStopsOneAndTheOwnerTakesTheRestAlong) {
    SequenceHandle first = timeline.StartSequence(timeline.Forever());
    SequenceHandle second = timeline.StartSequence(timeline.Forever());
    runtime.RunFrames(2);
    EXPECT_EQ(timeline.marks.size(), 4u);
    timeline.StopSequence(first);
    EXPECT_FALSE(first.Running());
    EXPECT_TRUE(second.Running());
    runtime.RunFrames(2);
    // Two sequences over two frames made 4 marks; the remaining one adds 2.
    EXPECT_EQ(timeline.marks.size(), 6u);

    timeline.gameObject().SetActive(false);
    EXPECT_FALSE(second.Running()) << "an inactive object runs no sequences";
    timeline.gameObject().SetActive(true);
    timeline.StartSequence(timeline.Forever());
    runtime.Destroy(timeline.gameObject());
    runtime.RunFrames(1);
    EXPECT_EQ(runtime.sequences().Count(), 0u);
}

TEST_F(SequenceTest, ASequenceThatStopsItselfEndsAtOnce) {
    struct SelfStopper : Component {
        SequenceHandle self;
        int after = 0;
        Sequence Run() {
            co_await NextFrame();
            // The body is still running during this call and goes on to the next wait, from which
            // it is never resumed.
            StopSequence(self);
            co_await NextFrame();
            ++after;
        }
    };
    auto& c = runtime.CreateObject("s").AddComponent<SelfStopper>();
    // The handle is stored only after StartSequence returns. Run waits a frame first, so self is
    // set by the time it is read.
    c.self = c.StartSequence(c.Run());
    runtime.RunFrames(5);
    EXPECT_EQ(c.after, 0);
    EXPECT_EQ(runtime.sequences().Count(), 0u);
}

}  // namespace
}  // namespace gw
