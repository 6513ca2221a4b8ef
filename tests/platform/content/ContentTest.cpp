#include <gtest/gtest.h>

#include "platform/content/Content.h"

namespace gw {
namespace {

TEST(ContentTest, ReadsFieldsAndNamesTheFirstBadOne) {
    struct Case {
        const char* json;
        const char* error;  // empty: no error expected
    };
    const Case cases[] = {
        {R"({"damage": 10, "speed": 14.5, "colour": "#FF8800", "waves": [{"at": 30}]})", ""},
        {R"({"damage": "ten", "speed": 1, "colour": "#FF8800", "waves": []})",
         "pistol.json: damage: expected a whole number, found \"ten\""},
        {R"({"damage": 0, "speed": 1, "colour": "#FF8800", "waves": []})",
         "pistol.json: damage: expected a whole number from 1 to 1000, found 0"},
        {R"({"damage": 5, "colour": "#FF8800", "waves": []})", "pistol.json: speed: missing"},
        {R"({"damage": 5, "speed": 1, "colour": "orange", "waves": []})",
         "pistol.json: colour: expected a colour"},
        {R"({"damage": 5, "speed": 1, "colour": "#FF8800", "waves": [{"at": -1}]})",
         "pistol.json: waves[0].at: expected a whole number from 0"},
        {R"({"damage": 5,)", "pistol.json: (file): not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ContentFile file = ContentFile::Parse(c.json, "pistol.json");
        ContentNode root = file.Root();
        const int damage = root.Int("damage", 1, 1000);
        root.Float("speed", 0.1f, 100.0f);
        root.ColorValue("colour");
        for (const ContentNode& wave : root.Array("waves")) {
            wave.Int("at", 0, 600);
        }
        if (*c.error == '\0') {
            EXPECT_TRUE(file.Ok()) << file.Error();
            EXPECT_EQ(damage, 10);
        } else {
            EXPECT_FALSE(file.Ok());
            EXPECT_EQ(file.Error().rfind(c.error, 0), 0u) << file.Error();
        }
    }
}

TEST(ContentTest, AMissingFileSaysSo) {
    ContentFile file = ContentFile::Load("/nonexistent/enemies.json");
    EXPECT_FALSE(file.Ok());
    EXPECT_NE(file.Error().find("/nonexistent/enemies.json: (file): cannot be opened"),
              std::string::npos);
}

}  // namespace
}  // namespace gw
