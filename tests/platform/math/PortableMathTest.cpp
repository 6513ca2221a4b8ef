/*
 * Compares the game's own math functions with the C library's, first by sweeping ranges of inputs
 * and then at single edge values such as signed zeros, infinities and arguments out of range. A
 * separate test holds the combined sine and cosine calls to the results of the single ones, which
 * is a stricter demand than being close.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/PortableMath.h"

namespace gw {
namespace {

// Our functions against the C library's over the ranges the game uses, to within a few
// float steps: they must be as good as libm's, only the same on every build.
TEST(PortableMathTest, AgreesWithTheCLibraryOverTheGameRanges) {
    // Counts the sweep's steps so that a loop cut short cannot pass unnoticed: 100 / 0.0137 gives
    // about 7300, above the 7000 asked for at the end.
    int checked = 0;
    for (float x = -50.0f; x <= 50.0f; x += 0.0137f) {
        ASSERT_NEAR(Math::Sin(x), std::sin(x), 2e-7f) << "sin " << x;
        ASSERT_NEAR(Math::Cos(x), std::cos(x), 2e-7f) << "cos " << x;
        ASSERT_NEAR(Math::Atan(x), std::atan(x), 2e-7f) << "atan " << x;
        // The tiny values on both sides of zero matter when x is negative, where the angle jumps
        // from nearly -pi to nearly pi.
        for (float y : {-3.0f, -0.5f, -1e-4f, 0.0f, 1e-4f, 0.7f, 9.0f}) {
            ASSERT_NEAR(Math::Atan2(y, x), std::atan2(y, x), 4e-7f) << "atan2 " << y << "," << x;
            // Lengths here reach about 50, so the check is relative, in float steps, where a fixed
            // tolerance would not suit both ends.
            ASSERT_FLOAT_EQ(Math::Hypot(x, y), std::hypot(x, y)) << "hypot " << x << "," << y;
        }
        ++checked;
    }
    for (float x = -1.0f; x <= 1.0f; x += 0.001f) {
        ASSERT_NEAR(Math::Acos(x), std::acos(x), 4e-7f) << "acos " << x;
    }
    // Stops short of pi/2, where the tangent has its pole. The tolerance grows with the slope, 1 +
    // tan²: at 1.4 the tangent is about 5.8, which allows roughly 35 times the error accepted at
    // 0.
    for (float x = -1.4f; x <= 1.4f; x += 0.01f) {
        ASSERT_NEAR(Math::Tan(x), std::tan(x), 4e-7f * (1.0f + std::tan(x) * std::tan(x)))
            << "tan " << x;
    }
    for (float x = -20.0f; x <= 20.0f; x += 0.013f) {
        ASSERT_FLOAT_EQ(Math::Exp2(x), std::exp2(x)) << "exp2 " << x;
    }
    // Multiplying instead of adding spreads the samples evenly over the powers of two.
    for (float x = 1e-6f; x <= 1e6f; x *= 1.37f) {
        ASSERT_NEAR(Math::Log2(x), std::log2(x), 4e-6f) << "log2 " << x;
    }
    EXPECT_GT(checked, 7000);
}

// Rotations and directions take both from one call; a replay recorded with the separate
// calls must still play the same, so the bits must match in every quadrant.
TEST(PortableMathTest, SinCosGivesTheBitsOfSinAndCos) {
    // Comparing bytes tells -0 from 0, which == would not. NaNs match whatever their bits.
    const auto sameBits = [](float a, float b) {
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Signed zeros, quadrant edges, a tiny angle, huge ones and non-finite values, which the even
    // sweep below would miss.
    std::vector<float> angles{0.0f,       -0.0f,       0.7853982f, -0.7853982f, 1.5707964f,
                              3.1415927f, -3.1415927f, 4.712389f,  1e-30f,      1e6f,
                              -7.5e7f,    3e38f,       inf,        -inf,        nan};
    for (float x = -40.0f; x <= 40.0f; x += 0.0173f) {
        angles.push_back(x);
    }
    for (float x : angles) {
        float s = 1.0f;
        float c = 1.0f;
        Math::SinCos(x, s, c);
        ASSERT_TRUE(sameBits(s, Math::Sin(x))) << "sin " << x;
        ASSERT_TRUE(sameBits(c, Math::Cos(x))) << "cos " << x;
        double sd = 1.0;
        double cd = 1.0;
        Math::SinCosD(x, sd, cd);
        // The double forms are compared by value, so here 0 and -0 count as equal.
        ASSERT_TRUE(sd == Math::SinD(x) || (std::isnan(sd) && std::isnan(Math::SinD(x)))) << x;
        ASSERT_TRUE(cd == Math::CosD(x) || (std::isnan(cd) && std::isnan(Math::CosD(x)))) << x;
    }
}

TEST(PortableMathTest, EdgesBehaveAsTheCLibrary) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Math::Sin(0.0f), 0.0f);
    EXPECT_EQ(Math::Cos(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(Math::Sin(inf)));
    EXPECT_EQ(Math::Atan2(0.0f, 0.0f), 0.0f);
    // The sign of a zero y picks the side of the cut: pi for 0 and -pi for -0.
    EXPECT_FLOAT_EQ(Math::Atan2(0.0f, -1.0f), std::atan2(0.0f, -1.0f));
    EXPECT_FLOAT_EQ(Math::Atan2(-0.0f, -1.0f), std::atan2(-0.0f, -1.0f));
    EXPECT_FLOAT_EQ(Math::Atan2(1.0f, 0.0f), std::atan2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(Math::Atan(inf), std::atan(inf));
    // The C library returns NaN outside -1 to 1; the clamp keeps a cosine that rounding pushed
    // just past 1 usable.
    EXPECT_EQ(Math::Acos(1.5f), 0.0f) << "clamped to 1";
    EXPECT_FLOAT_EQ(Math::Acos(-1.5f), std::acos(-1.0f)) << "clamped to -1";
    EXPECT_EQ(Math::Exp2(0.0f), 1.0f);
    EXPECT_EQ(Math::Exp2(10.0f), 1024.0f);
    // A float's exponent ends below 128 and its smallest value is 2^-149, so these must overflow
    // to infinity and underflow to zero.
    EXPECT_EQ(Math::Exp2(1000.0f), inf);
    EXPECT_EQ(Math::Exp2(-1000.0f), 0.0f);
    EXPECT_EQ(Math::Log2(8.0f), 3.0f);
    EXPECT_EQ(Math::Log2(0.0f), -inf);
    EXPECT_TRUE(std::isnan(Math::Log2(-1.0f)));
}

}  // namespace
}  // namespace gw
