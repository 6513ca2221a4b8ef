// content/screens.json: the shipped file reads with the game's texts and numbers, and a
// broken one names the file, the field and what was expected.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "UniqueTempFolder.h"
#include "platform/content/Content.h"
#include "scenes/ScreensContent.h"

namespace gw {
namespace {

// Returns the whole shipped file as text, so that the broken variants below differ from it in one
// place only.
std::string Shipped() {
    std::ifstream in(ContentPath("screens.json"));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreensContentTest, TheShippedFileReadsWithTheGamesTextsAndNumbers) {
    ScreensContent c;
    std::string error;
    ASSERT_TRUE(LoadScreensContent(ContentPath("screens.json"), c, error)) << error;
    EXPECT_EQ(c.complete, "COMPLETE");
    EXPECT_EQ(c.failed, "FAILED");
    EXPECT_EQ(c.level, "Level ");
    EXPECT_EQ(c.open, "OPEN");
    EXPECT_EQ(c.done, "DONE");
    EXPECT_EQ(c.winReward, 5000);
    EXPECT_FLOAT_EQ(c.startDelay, 3.0f);
    EXPECT_EQ(c.giveUpDamage, 666666);
    EXPECT_EQ(c.minMoney, 150);
    EXPECT_EQ(c.maxMoney, 450);
    // The extra parentheses keep the comma inside the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ(c.raysCounts, (std::array<int32_t, 2>{5, 3}));
    EXPECT_EQ(c.raysChance, (std::array<float, 2>{0.1f, 0.25f}));
    EXPECT_EQ(c.moneyDurations, (std::array<float, 3>{7.0f, 6.0f, 5.0f}));
}

TEST(ScreensContentTest, ABrokenFileNamesTheFieldAndKeepsTheShippedValues) {
    // The text to find, what replaces it, and the full path of the field the error must name. The
    // path has the section in front, as in chest.open, although the text holds the bare key.
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    // Some rows break a limit rather than the format: a chance of 1.5 is above 1, and a maxMoney
    // of 150 equals minMoney, so the range would be empty.
    const Case cases[] = {
        {"\"raysCounts\": [5, 3]", "\"raysCounts\": [5]", "chest.raysCounts"},
        {"\"raysChance\": [0.1, 0.25]", "\"raysChance\": [0.1, 1.5]", "chest.raysChance"},
        {"\"maxMoney\": 450", "\"maxMoney\": 150", "chest.maxMoney"},
        {"\"open\": \"OPEN\"", "\"open\": \"\"", "chest.open"},
        {"\"winReward\": 5000", "\"winReward\": -1", "end.winReward"},
        {"\"moneyDurations\": [7, 6, 5]", "\"moneyDurations\": [7, 6]", "chest.moneyDurations"},
        {"\"complete\": \"COMPLETE\",", "", "end.complete"},
        {"\"lines\": 7", "\"lines\": 40", "summary.lines"},
    };
    const test::UniqueTempFolder scratch("gunwake-screens-content-test");
    const std::filesystem::path& folder = scratch.Path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Each case starts from a fresh copy, so the damage of one row never carries over to the
        // next.
        std::string text = Shipped();
        const size_t at = text.find(c.from);
        // Stops the test if the shipped file was edited and no longer holds this text. Without it
        // the replacement would have no valid position.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        const std::string path = (folder / "screens.json").string();
        // The unnamed stream is destroyed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(path) << text;
        ScreensContent out;
        // A marker that is neither the shipped 5000 nor the broken -1, so any write by the loader
        // would show.
        out.winReward = 1234;
        std::string error;
        EXPECT_FALSE(LoadScreensContent(path, out, error));
        EXPECT_NE(error.find("screens.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_EQ(out.winReward, 1234) << "nothing is taken from a broken file";
    }
}

}  // namespace
}  // namespace gw
