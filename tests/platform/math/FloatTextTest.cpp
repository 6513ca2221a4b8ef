#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/math/FloatText.h"

namespace gw {
namespace {

struct TextCase {
    float value;
    const char* shortest;
    const char* shortestFixed;
};

// What std::to_chars gives for the same floats (plain and chars_format::fixed).
const TextCase kCases[] = {
    {0.0f, "0", "0"},
    {-0.0f, "-0", "-0"},
    {1.0f, "1", "1"},
    {0.1f, "0.1", "0.1"},
    {-2.5f, "-2.5", "-2.5"},
    {999.999f, "999.999", "999.999"},
    {1.05f, "1.05", "1.05"},
    {123456.0f, "123456", "123456"},
    {1e-05f, "1e-05", "0.00001"},
    {3e+10f, "3e+10", "30000000000"},
    {0.001f, "0.001", "0.001"},
    {16777216.0f, "16777216", "16777216"},
};

TEST(FloatTextTest, ShortestFormsReadBackAsTheSameFloat) {
    for (const TextCase& c : kCases) {
        EXPECT_EQ(FloatText::Shortest(c.value), c.shortest) << c.value;
        EXPECT_EQ(FloatText::ShortestFixed(c.value), c.shortestFixed) << c.value;
    }
    // Every shortest text parses back to its float, over many magnitudes.
    for (float v = 1.1e-30f; v < 1e30f; v *= 1.73f) {
        const std::string text = FloatText::Shortest(v);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    }
    EXPECT_EQ(FloatText::Shortest(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FloatText::Shortest(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(FloatTextTest, FixedDecimalsRoundTheExactValueWithAPointInAnyLocale) {
    EXPECT_EQ(FloatText::Fixed(2.25f, 1), "2.2");  // exactly halfway: to even
    EXPECT_EQ(FloatText::Fixed(2.35f, 1), "2.3");  // 2.35f is 2.3499999…
    EXPECT_EQ(FloatText::Fixed(2.45f, 1), "2.5");  // 2.45f is 2.4500000…
    EXPECT_EQ(FloatText::Fixed(10.0f, 1), "10.0");
    EXPECT_EQ(FloatText::Fixed(-0.04f, 1), "-0.0");
    // A decimal comma locale, where one is installed, must not leak into the game's text.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(FloatText::Fixed(1.5f, 1), "1.5");
        EXPECT_EQ(FloatText::Shortest(1.5f), "1.5");
        std::setlocale(LC_NUMERIC, "C");
    }
}

}  // namespace
}  // namespace gw
