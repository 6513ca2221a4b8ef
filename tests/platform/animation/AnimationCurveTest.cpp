/*
 * Checks Evaluate against a table of times and values, both between and outside the keys, and then
 * that AddKey files a new key by its time.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"

namespace gw {
namespace {

TEST(AnimationCurveTest, ValuesAsATable) {
    // From (0, 0) to (2, 10) the slope is 5, so time 0.5 gives 2.5.
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Keys out of order are sorted; the arc has a flat top at t = 0.5.
    const AnimationCurve arc{{1, 0, -4, 0}, {0, 0, 0, 4}, {0.5f, 1, 0, 0}};
    const AnimationCurve single{{0.3f, 7, 0, 0}};
    const AnimationCurve empty;
    struct Case {
        const char* title;
        const AnimationCurve* curve;
        float time;
        float value;
    };
    // The ease rows follow 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625. The arc at
    // 0.25 is halfway along a segment 0.5 long: the peak's value contributes 0.5 and the starting
    // slope of 4 adds 0.125 * 0.5 * 4 = 0.25, which makes 0.75.
    const Case cases[] = {
        {"linear start", &linear, 0.0f, 0.0f},
        {"linear middle", &linear, 0.5f, 2.5f},
        {"linear end", &linear, 2.0f, 10.0f},
        {"linear before the first key clamps", &linear, -1.0f, 0.0f},
        {"linear after the last key clamps", &linear, 5.0f, 10.0f},
        {"ease middle", &ease, 0.5f, 0.5f},
        {"ease quarter (smoothstep)", &ease, 0.25f, 0.15625f},
        {"ease three quarters", &ease, 0.75f, 0.84375f},
        {"arc peak", &arc, 0.5f, 1.0f},
        {"arc rising", &arc, 0.25f, 0.75f},
        {"arc falling", &arc, 0.75f, 0.75f},
        {"arc lands", &arc, 1.0f, 0.0f},
        {"one key everywhere", &single, -3.0f, 7.0f},
        {"one key at it", &single, 0.3f, 7.0f},
        {"no keys", &empty, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f) << c.title;
    }
}

TEST(AnimationCurveTest, AddKeyKeepsKeysInTimeOrder) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    // This key is added last but has the middle time, so it must land at index 1, between the two
    // from Linear.
    curve.AddKey({0.5f, 5, 0, 0});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
}

}  // namespace
}  // namespace gw
