/*
 * Loads the shipped card menu settings, then damages one value at a time in a copy of the same
 * text and checks that the loader refuses it. A temporary folder holds the copy under the shipped
 * file name, so the error can be checked for both file and field.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "UniqueTempFolder.h"
#include "platform/content/Content.h"
#include "scenes/CardMenu.h"

namespace gw {
namespace {

// The card menu's look loads as shipped; a broken landscape row or stick threshold is
// refused naming the file and the field, and leaves the values already in use alone.
TEST(CardMenuContent, TheShippedLookLoadsAndBrokenRowOrStickValuesNameTheirField) {
    CardMenuContent shipped;
    std::string error;
    ASSERT_TRUE(LoadCardMenuContent(ContentPath("abilities/cards.json"), shipped, error)) << error;
    EXPECT_GT(shipped.landscapeCardSize.x, 0.0f);
    EXPECT_GE(shipped.landscapeMaxScale, 1.0f);
    EXPECT_LT(shipped.stickRest, shipped.stickPush);

    std::ifstream in(ContentPath("abilities/cards.json"));
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search texts must match the shipped file character for character, so changing a value or
    // its spacing there means changing it here. Some cases break a relation and not a type: a push
    // of 0.2 lies below the rest of 0.3, and is reported against push.
    const struct {
        const char* find;
        const char* replace;
        const char* field;
    } cases[] = {
        {"\"cardSize\": [760, 400]", "\"cardSize\": [760]", "landscape.cardSize"},
        {"\"cardSize\": [760, 400]", "\"cardSize\": [760, 20]", "landscape.cardSize"},
        {"\"maxScale\": 1.5", "\"maxScale\": 0.5", "landscape.maxScale"},
        {"\"push\": 0.5", "\"push\": 0.2", "stick.push"},
        {"\"rest\": 0.3", "\"rest\": 1.5", "stick.rest"},
        {"\"stick\": {\"push\": 0.5, \"rest\": 0.3}", "\"stick\": 1", "stick"},
    };
    const test::UniqueTempFolder folder("gunwake-card-menu-content");
    const std::string path = (folder.Path() / "cards.json").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string text = good;
        const size_t at = text.find(c.find);
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, std::string(c.find).size(), c.replace);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the loader opens it.
        std::ofstream(path) << text;
        CardMenuContent out;
        // A marker that neither the shipped file nor a case contains; it would be lost if the
        // loader wrote fields before it had checked them all.
        out.stickPush = 0.77f;
        EXPECT_FALSE(LoadCardMenuContent(path, out, error));
        EXPECT_NE(error.find("cards.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_EQ(out.stickPush, 0.77f) << "nothing is taken from a broken file";
    }
}

}  // namespace
}  // namespace gw
