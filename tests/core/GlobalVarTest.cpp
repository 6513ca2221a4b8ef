/*
 * Checks the shared helpers for counters, percentages, headings, random draws and shuffles, and
 * the short text form of large numbers. Most tests run a table of inputs with their expected
 * results, so a new edge case is one more row. The random tests call SetSeed and then Init, since
 * the seed takes effect at Init, and they clear the seed at the end so that later tests do not
 * inherit it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "core/AbbrevationUtility.h"
#include "core/GlobalVar.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// Counters run from 0 to maxValue - 1. Next on 2 of 3 wraps to 0, previous on 0 of 3 wraps to 2,
// and with a maximum of 1 the value stays 0.
TEST(GlobalVarTest, WrappingCounters) {
    struct Case {
        bool next;
        int32_t value, maxValue, expected;
    };
    const Case cases[] = {
        {true, 2, 3, 0},  {true, 0, 3, 1},  {true, 0, 1, 0},
        {false, 0, 3, 2}, {false, 1, 1, 0}, {false, 2, 3, 1},
    };
    for (const Case& c : cases) {
        int32_t v = c.value;
        c.next ? GlobalVar::NextCounter(v, c.maxValue) : GlobalVar::PreviousCounter(v, c.maxValue);
        EXPECT_EQ(v, c.expected) << (c.next ? "Next" : "Previous") << "(" << c.value << ", "
                                 << c.maxValue << ")";
    }
}

TEST(GlobalVarTest, IntegerModifierRoundsHalvesToEven) {
    struct Case {
        int32_t value;
        float modificator;
        MathAction action;
        int32_t expected;
    };
    // The value changes by the given percentage of itself: 10 plus 25 percent is 12.5. The rows
    // for 12.5 and 16.5 tell this rounding from the usual half-up, which would give 13 and 17. A
    // percentage of zero or below leaves the value alone for both actions.
    const Case cases[] = {
        {10, 25, MathAction::Plus, 12},   // 12.5
        {11, 50, MathAction::Plus, 16},   // 16.5
        {13, 50, MathAction::Plus, 20},   // 19.5
        {15, 10, MathAction::Minus, 14},  // 13.5
        {100, 0, MathAction::Plus, 100},
        {100, -5, MathAction::Plus, 100},
        {100, -5, MathAction::Minus, 100},
        {-10, 25, MathAction::Plus, -12},
        {INT32_MAX, 100, MathAction::Plus, INT32_MAX},  // saturates instead of wrapping
    };
    for (const Case& c : cases) {
        int32_t v = c.value;
        GlobalVar::CheckModificator(v, c.modificator, c.action);
        EXPECT_EQ(v, c.expected) << c.value << " with " << c.modificator;
    }
}

TEST(GlobalVarTest, FloatModifierDoesNotRound) {
    float a = 4.0f;
    GlobalVar::CheckModificator(a, 10.0f, MathAction::Plus);
    EXPECT_FLOAT_EQ(a, 4.4f);
    float b = 1.0f;
    GlobalVar::CheckModificator(b, 20.0f, MathAction::Minus);
    EXPECT_FLOAT_EQ(b, 0.8f);
    float c = 3.0f;
    GlobalVar::CheckModificator(c, -20.0f, MathAction::Minus);
    // A negative percentage is ignored, so the value must be exactly the same and no tolerance is
    // needed.
    EXPECT_EQ(c, 3.0f);
    EXPECT_FLOAT_EQ(GlobalVar::PercentToDecimal(200.0f, 15.0f), 30.0f);
}

TEST(GlobalVarTest, HeadingsAndDirections) {
    struct Case {
        Vec3 dir;
        float heading;
    };
    // Headings start at +x and grow towards +z, within 0 to 360, so -z reads 270 and not -90.
    // Height is ignored, and a zero vector gives 0.
    const Case cases[] = {
        {{1, 0, 0}, 0}, {{0, 0, 1}, 90}, {{-1, 0, 0}, 180}, {{0, 0, -1}, 270},
        {{1, 5, 0}, 0}, {{0, 0, 0}, 0},  {{1, 0, 1}, 45},   {{1, 0, -1}, 315},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GlobalVar::GetAngleFromVectorFloat(c.dir), c.heading, 1e-4f)
            << c.dir.x << "," << c.dir.y << "," << c.dir.z;
    }
    const Vec3 v = GlobalVar::GetVectorFromAngle(90);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 1.0f);
    // The step of 7.5 is exact in a float, so the 48 angles carry no drift. The loop stops short
    // of 360, which would read back as 0.
    for (float a = 0; a < 360; a += 7.5f) {
        EXPECT_NEAR(GlobalVar::GetAngleFromVectorFloat(GlobalVar::GetVectorFromAngle(a)), a, 1e-3f);
    }
}

TEST(GlobalVarTest, LookAtXZTurnsOnlyAboutTheVerticalAxis) {
    Runtime runtime;
    GameObject& go = runtime.CreateObject("turret");
    go.transform().SetPosition({1, 0, 1});
    // The target is 10 up and 4 along z. A full look would tilt forward.y to about 0.93; here the
    // height is dropped and only +z remains.
    GlobalVar::LookAtXZ(go, {1, 10, 5});  // high above and along +z
    const Vec3 f = go.transform().Forward();
    EXPECT_NEAR(f.x, 0.0f, 1e-5f);
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);
    EXPECT_GT(f.z, 0.0f);
}

TEST(GlobalVarTest, WholeNumberDraws) {
    GlobalVar::SetSeed(7);
    GlobalVar::Init();
    for (int i = 0; i < 200; ++i) {
        // The upper bound is left out, so (0, 1) can give only 0, while equal bounds give that
        // value itself.
        ASSERT_EQ(GlobalVar::Random(5, 5), 5);
        ASSERT_EQ(GlobalVar::Random(0, 1), 0);
        const int32_t r = GlobalVar::Random(-3, 4);
        ASSERT_TRUE(r >= -3 && r < 4) << r;
        // The distance between these bounds does not fit in an int32_t, so this draw catches a
        // range computed in 32 signed bits.
        const int32_t wide = GlobalVar::Random(INT32_MIN, INT32_MAX);
        ASSERT_LT(wide, INT32_MAX);
        const auto t = GlobalVar::RandomEnumValue<TalentsEnum>();
        ASSERT_TRUE(GlobalVar::IntValue(t) >= 0 && GlobalVar::IntValue(t) < 10);
    }
    const Vec3 p = GlobalVar::RandomPointOnRadius({1, 2, 3}, 5);
    EXPECT_NEAR(HorizontalDistance(p, {1, 2, 3}), 5.0f, 1e-4f);
    EXPECT_EQ(p.y, 2.0f);

    // The same seed repeats the same run; the clock seed does not.
    auto draws = [] {
        std::vector<int32_t> out;
        for (int i = 0; i < 16; ++i) {
            out.push_back(GlobalVar::Random(0, 1000000));
        }
        return out;
    };
    GlobalVar::Init();
    const auto first = draws();
    GlobalVar::Init();
    EXPECT_EQ(draws(), first);
    GlobalVar::ClearSeed();
    GlobalVar::Init();
    // Sixteen draws from a million values make an accidental match between two seeds practically
    // impossible.
    EXPECT_NE(draws(), first);
}

TEST(GlobalVarTest, ShufflesGiveEveryOrderTheSameChance) {
    GlobalVar::SetSeed(11);
    GlobalVar::Init();
    std::map<std::vector<int>, int> listOrders;
    std::map<std::array<int, 3>, int> arrayOrders;
    const int rounds = 6000;
    for (int i = 0; i < rounds; ++i) {
        std::vector<int> list = {1, 2, 3};
        GlobalVar::Shuffle(list);
        ++listOrders[list];
        std::array<int, 3> array = {1, 2, 3};
        GlobalVar::ShuffleArrays(array);
        ++arrayOrders[array];
    }
    // Three items have six orders, and all of them must turn up before the counts are compared.
    ASSERT_EQ(listOrders.size(), 6u);
    ASSERT_EQ(arrayOrders.size(), 6u);
    for (const auto& [order, count] : listOrders) {
        // Each order is expected 1000 times. Chance alone spreads a count by about 29, so 150
        // leaves ample room while a biased shuffle still stands out.
        EXPECT_NEAR(count, rounds / 6, 150);
    }
    for (const auto& [order, count] : arrayOrders) {
        EXPECT_NEAR(count, rounds / 6, 150);
    }
    std::vector<int> empty;
    // Lists of zero and one items have nothing to swap, and must come through without reading
    // outside the list.
    GlobalVar::Shuffle(empty);
    int one[1] = {4};
    GlobalVar::ShuffleArrays(one);
    EXPECT_EQ(one[0], 4);
    GlobalVar::ClearSeed();
}

TEST(AbbrevationUtilityTest, AbbreviateNumber) {
    struct Case {
        float number;
        const char* text;
    };
    // Below 1000 the number is printed whole; from there it gets one decimal and a letter, with
    // halves rounded up, so 1250 gives 1.3K. The letter is picked before rounding, which is why
    // 999999 becomes 1000.0K and not 1.0M. Negative numbers follow their size without the sign.
    const Case cases[] = {
        {0, "0"},          {999, "999"},        {-999, "-999"},
        {1000, "1.0K"},    {1500, "1.5K"},      {1050, "1.1K"},
        {1049, "1.0K"},    {1250, "1.3K"},      {999999, "1000.0K"},
        {1000000, "1.0M"}, {2500000, "2.5M"},   {1000000000, "1.0B"},
        {-2500, "-2.5K"},  {-1000000, "-1.0M"}, {2147483647.0f, "2.1B"},
        {9999, "10.0K"},   {1150, "1.2K"},      {1950, "2.0K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.text) << c.number;
    }
}

}  // namespace
}  // namespace gw
