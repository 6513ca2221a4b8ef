/*
 * Checks how text with colour tags is cut into coloured runs and how a label keeps its runs
 * current. The parser reports offsets into the original string, which the helpers turn into pieces
 * of text with a hex colour, so that cases can be written and compared as strings. Valid tags
 * vanish from the runs, while malformed ones stay as ordinary text. The label test changes text
 * and colour in turn and reads the runs after each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ColorTags.h"
#include "platform/ui/Label.h"

namespace gw {
namespace {

struct Piece {
    std::string text;
    std::string color;  // "#RRGGBB"
};

std::string Hex(const Color& c) {
    // Eight bytes hold '#', six digits and the terminator. Alpha is left out, so "#ffee4d80" reads
    // back as "#FFEE4D".
    char buf[8];
    // Adding 0.5 rounds to the nearest byte; plain truncation could turn a 128 stored as a
    // fraction into 127.
    auto byte = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

std::vector<Piece> Parse(const std::string& text) {
    std::vector<ColorRun> runs;
    ParseColorTags(text, *Color::FromHex("#808080"), runs);
    std::vector<Piece> out;
    for (const ColorRun& r : runs) {
        // Offsets count the tags too: in "a<color=#FF0000>b" the tag takes 15 characters, so the
        // run for "b" begins at 16 with length 1.
        out.push_back({text.substr(r.begin, r.length), Hex(r.color)});
    }
    return out;
}

TEST(ColorTagsTest, ParsesTextIntoColouredRuns) {
    struct Case {
        const char* title;
        std::string text;
        std::vector<Piece> expected;
    };
    const std::string base = "#808080";
    // Text around a rejected tag must stay in one run with it: "a</color>b" gives one piece, not
    // three.
    const Case cases[] = {
        {"plain", "250", {{"250", base}}},
        {"empty", "", {}},
        {"health with shield, tags never closed",
         "<color=#16BFFF>(40)<color=#FFFFFF> 230",
         {{"(40)", "#16BFFF"}, {" 230", "#FFFFFF"}}},
        {"closed tag returns to the base",
         "a<color=#FF0000>b</color>c",
         {{"a", base}, {"b", "#FF0000"}, {"c", base}}},
        {"nested tags stack",
         "<color=#FF0000>r<color=#00FF00>g</color>r</color>n",
         {{"r", "#FF0000"}, {"g", "#00FF00"}, {"r", "#FF0000"}, {"n", base}}},
        {"lower-case hex and alpha", "<color=#ffee4d80>x", {{"x", "#FFEE4D"}}},
        {"bad hex is text", "<color=#GG0000>x", {{"<color=#GG0000>x", base}}},
        {"short hex is text", "<color=#FFF>x", {{"<color=#FFF>x", base}}},
        {"missing '>' is text", "a<color=#FF0000 b", {{"a<color=#FF0000 b", base}}},
        {"close with nothing open is text", "a</color>b", {{"a</color>b", base}}},
        {"unknown tag is text", "<b>bold</b>", {{"<b>bold</b>", base}}},
        {"broken tag inside a colour keeps the colour",
         "<color=#FF0000>a<color=#12>b",
         {{"a<color=#12>b", "#FF0000"}}},
        {"line breaks stay in the runs",
         "Lv.<color=#9AFF81>3\n4</color>",
         {{"Lv.", base}, {"3\n4", "#9AFF81"}}},
        {"a lone '<' is text", "1 < 2", {{"1 < 2", base}}},
    };
    for (const Case& c : cases) {
        const std::vector<Piece> got = Parse(c.text);
        // Stops here on a wrong count, as the loop below indexes both vectors.
        ASSERT_EQ(got.size(), c.expected.size()) << c.title;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.title << ", run " << i;
            EXPECT_EQ(got[i].color, c.expected[i].color) << c.title << ", run " << i;
        }
    }
    EXPECT_EQ(StripColorTags("<color=#16BFFF>(40)<color=#FFFFFF> 230"), "(40) 230");
}

TEST(LabelTest, RunsFollowTextAndColourChanges) {
    Label label;
    label.SetColor(*Color::FromHex("#FFFFFF"));
    label.SetText("<color=#FF0000>7</color>x");
    ASSERT_EQ(label.Runs().size(), 2u);
    // Run 1 is the "x" after the closing tag, so it takes the label's own colour.
    EXPECT_EQ(Hex(label.Runs()[1].color), "#FFFFFF");
    // The text is not set again, so the runs must be renewed by the colour change alone.
    label.SetColor(*Color::FromHex("#000000"));
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(Hex(label.Runs()[1].color), "#000000") << "a colour change must re-colour runs";
    label.SetText("plain");
    ASSERT_EQ(label.Runs().size(), 1u);
    EXPECT_EQ(label.Runs()[0].length, 5u);
}

}  // namespace
}  // namespace gw
