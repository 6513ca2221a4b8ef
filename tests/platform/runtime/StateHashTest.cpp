/*
 * Checks StateHash against known FNV-1a values and fixes which inputs must hash alike: integers as
 * 8 little-endian bytes, reals after rounding, and text together with its length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/StateHash.h"

namespace gw {
namespace {

// The fold over the comma operator adds the values from left to right, so argument order affects
// the result.
template <class... Values>
uint64_t HashOf(Values... values) {
    StateHash hash;
    (hash.Add(values), ...);
    return hash.Value();
}

TEST(StateHashTest, IsFnv1aOverLittleEndianWords) {
    EXPECT_EQ(StateHash().Value(), 0xcbf29ce484222325ull) << "the FNV-1a offset basis";
    StateHash bytes;
    bytes.AddBytes("a", 1);
    EXPECT_EQ(bytes.Value(), 0xaf63dc4c8601ec8cull) << "FNV-1a of \"a\"";
    StateHash word;
    // The length is passed explicitly because the bytes after the first are zeros.
    word.AddBytes("\x01\0\0\0\0\0\0\0", 8);
    EXPECT_EQ(HashOf(uint64_t{1}), word.Value());
    EXPECT_EQ(StateHash::Hex(0x00ab), "00000000000000ab");
}

TEST(StateHashTest, RealsHashByTheirRoundedValue) {
    // The small values fit steps of 0.001: 1.0004 rounds to 1000 steps, the same as 1.0, and
    // 1.0006 to 1001.
    struct Case {
        float a, b;
        bool same;
    };
    const Case cases[] = {
        {1.0f, 1.0004f, true},   // within half a step
        {1.0f, 1.0006f, false},  // the next step
        {0.0f, -0.0f, true},     // one zero
        {0.0f, -0.0004f, true},  // rounds to zero
        {-2.5f, -2.5f, true},
        {1e30f, 1e30f, true},  // beyond counting in steps, still stable
        {1e30f, -1e30f, false},
        {std::numeric_limits<float>::infinity(), 1e30f, false},
        {std::nanf(""), 0.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashOf(c.a) == HashOf(c.b), c.same) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(HashOf(Vec3(1, 2, 3)), HashOf(1.0f, 2.0f, 3.0f));
    EXPECT_NE(HashOf(Vec3(1, 2, 3)), HashOf(Vec3(3, 2, 1))) << "order matters";
}

TEST(StateHashTest, TextCarriesItsLength) {
    StateHash ab, a;
    ab.Add(std::string_view("ab"));
    ab.Add(std::string_view("c"));
    a.Add(std::string_view("a"));
    a.Add(std::string_view("bc"));
    // Without the lengths both would feed the same bytes, "abc", and collide.
    EXPECT_NE(ab.Value(), a.Value());
}

}  // namespace
}  // namespace gw
