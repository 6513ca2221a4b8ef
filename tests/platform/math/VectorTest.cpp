#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Vector.h"

namespace gw {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
    EXPECT_LT(Distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(MoveTowardsTest, StepsByAtMostTheDeltaAndStopsOnTheTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f},   {0.0f, -10.0f, 3.0f, -3.0f}, {9.0f, 10.0f, 3.0f, 10.0f},
        {10.0f, 10.0f, 3.0f, 10.0f}, {0.0f, 10.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }

    // A point walks the straight line and lands exactly on the target, never past it.
    const Vec3 target{3.0f, 0.0f, 4.0f};
    Vec3 p = vec3::zero;
    for (int step = 1; step <= 4; ++step) {
        p = MoveTowards(p, target, 1.5f);
        ExpectNear(p, step < 4 ? target * (1.5f * step / 5.0f) : target, 1e-5f, "step");
    }
    EXPECT_EQ(p, target) << "the last step snaps onto the target";
    EXPECT_EQ(MoveTowards(target, target, 1.0f), target) << "no NaN at zero distance";
}

TEST(SmoothDampTest, ApproachesLikeACriticallyDampedSpringWithoutOvershoot) {
    // One 0.02 s step of a 0.3 s spring from rest: the rational approximation of exp
    // gives these numbers, so a change of the formula shows here first.
    float velocity = 0.0f;
    const float first = SmoothDamp(0.0f, 10.0f, velocity, 0.3f, 0.02f);
    EXPECT_NEAR(first, 0.0796f, 1e-4f);
    EXPECT_NEAR(velocity, 7.781f, 1e-3f);

    // Every frame closer, never past the target, and settled after a few spring times.
    float x = 0.0f;
    velocity = 0.0f;
    float previous = x;
    for (int frame = 0; frame < 150; ++frame) {
        x = SmoothDamp(x, 10.0f, velocity, 0.3f, 0.02f);
        ASSERT_GE(x, previous) << "frame " << frame << ": moved away from the target";
        ASSERT_LE(x, 10.0f) << "frame " << frame << ": overshot";
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);

    // The same second at 30 and at 120 frames a second ends in about the same place.
    auto after = [](int frames) {
        float value = 0.0f;
        float v = 0.0f;
        for (int i = 0; i < frames; ++i) {
            value = SmoothDamp(value, 10.0f, v, 0.5f, 1.0f / static_cast<float>(frames));
        }
        return value;
    };
    EXPECT_NEAR(after(30), after(120), 0.05f);

    // A speed limit caps how fast it may close the gap.
    velocity = 0.0f;
    x = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        const float before = x;
        x = SmoothDamp(x, 1000.0f, velocity, 0.3f, 0.02f, 5.0f);
        ASSERT_LE(x - before, 5.0f * 0.02f + 1e-4f) << "frame " << frame;
    }
}

TEST(SmoothDampTest, TheVectorFormMatchesTheNumberOnEachAxisAndStopsOnTheTarget) {
    Vec3 velocity{0.0f};
    float along = 0.0f;
    float alongVelocity = 0.0f;
    Vec3 p = vec3::zero;
    const Vec3 direction = Normalized({1.0f, 2.0f, -2.0f});
    for (int frame = 0; frame < 40; ++frame) {
        p = SmoothDamp(p, direction * 6.0f, velocity, 0.25f, 1.0f / 60.0f);
        along = SmoothDamp(along, 6.0f, alongVelocity, 0.25f, 1.0f / 60.0f);
        ASSERT_LT(Distance(p, direction * along), 1e-4f) << "frame " << frame;
    }
    // Coming in fast, the step that would pass the target lands on it and stops.
    velocity = {100.0f, 0.0f, 0.0f};
    p = SmoothDamp({0.9f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, velocity, 0.3f, 0.02f);
    EXPECT_EQ(p, Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(velocity, vec3::zero);
}

TEST(SlerpTest, InterpolatesTheShortWayAndClampsT) {
    const Quat a = Euler(0.0f, 10.0f, 0.0f);
    const Quat b = Euler(0.0f, 100.0f, 0.0f);
    EXPECT_LT(Angle(Slerp(a, b, 0.0f), a), 0.01f);
    EXPECT_LT(Angle(Slerp(a, b, 1.0f), b), 0.01f);
    EXPECT_LT(Angle(Slerp(a, b, 0.5f), Euler(0.0f, 55.0f, 0.0f)), 0.01f);
    EXPECT_LT(Angle(Slerp(a, b, 0.25f), Euler(0.0f, 32.5f, 0.0f)), 0.01f) << "constant speed";
    EXPECT_LT(Angle(Slerp(a, b, -1.0f), a), 0.01f) << "t below 0 stays at the start";
    EXPECT_LT(Angle(Slerp(a, b, 2.0f), b), 0.01f) << "t above 1 stays at the end";

    // From 10 to 350 degrees of heading is 20 degrees through 0, not 340 the other way.
    EXPECT_LT(Angle(Slerp(a, Euler(0.0f, 350.0f, 0.0f), 0.5f), IdentityQuat()), 0.01f);
    // The same rotation with the opposite sign is the same facing: no turn at all.
    const Quat negated = -b;
    EXPECT_LT(Angle(Slerp(b, negated, 0.5f), b), 0.01f);
    EXPECT_NEAR(glm::length(Slerp(a, b, 0.3f)), 1.0f, 1e-5f);
}

TEST(EulerTest, AnglesTurnTheAxesAsTheGameExpects) {
    // y turns the facing over the floor, x pitches it down, z rolls about it; z first,
    // then x, then y.
    struct Case {
        Vec3 degrees;
        Vec3 axis;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, vec3::forward, vec3::right},
        {{0.0f, -90.0f, 0.0f}, vec3::forward, -vec3::right},
        {{90.0f, 0.0f, 0.0f}, vec3::forward, -vec3::up},
        {{-90.0f, 0.0f, 0.0f}, vec3::forward, vec3::up},
        {{0.0f, 0.0f, 90.0f}, vec3::up, -vec3::right},
        {{0.0f, 0.0f, 90.0f}, vec3::forward, vec3::forward},
        {{90.0f, 90.0f, 0.0f}, vec3::forward, -vec3::up},
        {{0.0f, 90.0f, 90.0f}, vec3::up, vec3::forward},
        {{45.0f, 180.0f, 0.0f}, vec3::forward, Vec3(0.0f, -1.0f, -1.0f) * std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.degrees.x << ", " << c.degrees.y << ", "
                                          << c.degrees.z << ")");
        ExpectNear(Rotate(Euler(c.degrees), c.axis), c.expected, 1e-5f, "turned axis");
    }
}

TEST(EulerTest, EulerAnglesGiveTheSameRotationBackInZeroTo360) {
    const Vec3 cases[] = {
        {0.0f, 0.0f, 0.0f},     {30.0f, 45.0f, 60.0f},  {-30.0f, -45.0f, -60.0f},
        {10.0f, 370.0f, 0.0f},  {89.0f, 10.0f, 20.0f},  {-89.0f, 200.0f, 300.0f},
        {90.0f, 30.0f, 0.0f},   {90.0f, 30.0f, 40.0f},  {-90.0f, 30.0f, 40.0f},
        {135.0f, 10.0f, 10.0f}, {0.0f, 180.0f, 180.0f}, {0.001f, 359.999f, 0.0f},
        {89.5f, 10.0f, 20.0f},  {89.99f, 10.0f, 20.0f}, {-89.9f, 300.0f, 45.0f},
    };
    for (const Vec3& d : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << d.x << ", " << d.y << ", " << d.z << ")");
        const Quat q = Euler(d);
        const Vec3 back = EulerAngles(q);
        for (float angle : {back.x, back.y, back.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        // Looking straight up or down, yaw and roll share one axis: only the sum is kept,
        // so the rotation is compared rather than the angles.
        // Compared through turned axes: 2 acos(dot) has too little precision near 0.
        const Quat again = Euler(back);
        EXPECT_LT(Distance(Rotate(again, vec3::forward), Rotate(q, vec3::forward)) +
                      Distance(Rotate(again, vec3::up), Rotate(q, vec3::up)),
                  1e-4f)
            << "came back as (" << back.x << ", " << back.y << ", " << back.z << ")";
    }
    // Away from the poles the angles themselves come back.
    const Vec3 plain = EulerAngles(Euler(30.0f, 45.0f, 60.0f));
    ExpectNear(plain, {30.0f, 45.0f, 60.0f}, 1e-3f, "angles");
    const Vec3 negative = EulerAngles(Euler(-30.0f, -45.0f, 0.0f));
    ExpectNear(negative, {330.0f, 315.0f, 0.0f}, 1e-3f, "negative angles wrap");
}

}  // namespace
}  // namespace gw
