/*
 * Checks how content files are parsed and read, and how their errors are worded. A ContentFile
 * holds the outcome: the tests read fields through its root node, then ask Ok() and Error(). Reads
 * carry on after one has failed, and the first error is the one kept, so the order of the reads
 * decides which field is named. Most cases hand Parse a text in memory; the last two tests use
 * Load to cover the disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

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
        // The root is read even when the text did not parse. The reads below must then do no harm
        // and leave the parse error in place.
        ContentNode root = file.Root();
        const int damage = root.Int("damage", 1, 1000);
        root.Float("speed", 0.1f, 100.0f);
        root.ColorValue("colour");
        for (const ContentNode& wave : root.Array("waves")) {
            wave.Int("at", 0, 600);
        }
        // An empty prefix would match any message, so the good case is told apart here. Below,
        // rfind(text, 0) == 0 means "starts with", which lets an expected text stop before details
        // such as the parser's own wording.
        if (*c.error == '\0') {
            EXPECT_TRUE(file.Ok()) << file.Error();
            EXPECT_EQ(damage, 10);
        } else {
            EXPECT_FALSE(file.Ok());
            EXPECT_EQ(file.Error().rfind(c.error, 0), 0u) << file.Error();
        }
    }
}

TEST(ContentTest, AbsurdValuesAreReportedNeverFatal) {
    // Owning strings, unlike the literals in the test above: several entries are joined at run
    // time, and pointers into those temporaries would dangle.
    struct Case {
        std::string json;
        std::string error;
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The integer extremes must be checked at full width: cut to 32 bits they would read as -1 and
    // 0, and the message would show the wrong number. The object case nests 60 lists inside two
    // objects, 62 levels, so it stays within the limit of 64 and fails on its type instead.
    const Case cases[] = {
        // A number no type holds is the parser's own error, not a crash.
        {R"({"damage": 1e400})", "pistol.json: (file): not valid JSON: "},
        {R"({"damage": 5, "speed": -1e400})", "pistol.json: (file): not valid JSON: "},
        // Nesting that would exhaust the stack is refused before parsing.
        {R"({"damage": )" + deep + "}", "pistol.json: (file): nests lists and objects more"},
        {deep, "pistol.json: (file): nests lists and objects more than 64 deep"},
        {R"({"damage": 18446744073709551615})",
         "pistol.json: damage: expected a whole number from 1 to 1000, found 18446744073709551615"},
        {R"({"damage": -9223372036854775808})",
         "pistol.json: damage: expected a whole number from 1 to 1000, found -9223372036854775808"},
        {R"({"damage": 1e300})", "pistol.json: damage: expected a whole number, found 1e+300"},
        {R"({"damage": 5, "speed": 1e300})", "pistol.json: speed: expected a number from 0.1"},
        // Error texts describe a wrong value, they never print it whole.
        {R"({"damage": {"deep": )" + std::string(60, '[') + std::string(60, ']') + "}}",
         "pistol.json: damage: expected a whole number, found an object"},
        {R"({"damage": ")" + std::string(100000, 'x') + R"("})",
         "pistol.json: damage: expected a whole number, found \"xxxxxxxx"},
    };
    for (const Case& c : cases) {
        // Some inputs are 200000 characters long; cut short, they keep a failure readable.
        SCOPED_TRACE(c.json.substr(0, 60));
        ContentFile file = ContentFile::Parse(c.json, "pistol.json");
        ContentNode root = file.Root();
        root.Int("damage", 1, 1000);
        // Several cases also lack speed, so this read fails too; the expected text still names
        // damage because the earlier error stands.
        root.Float("speed", 0.1f, 100.0f);
        EXPECT_FALSE(file.Ok());
        EXPECT_EQ(file.Error().rfind(c.error, 0), 0u) << file.Error().substr(0, 300);
        EXPECT_LT(file.Error().size(), 300u) << "the message stays one short line";
    }
    // A vector's coordinates must fit a float.
    ContentFile file = ContentFile::Parse(R"({"offset": [0, 1e39, 0]})", "floor.json");
    // 1e39 is valid JSON and fits a double, but the largest float is about 3.4e38, so a list with
    // the right number of entries is still refused.
    file.Root().Vector3("offset");
    EXPECT_EQ(file.Error(), "floor.json: offset: expected [x, y, z], found a list of 3 entries");
}

TEST(ContentTest, AFileTooLargeIsRefusedUnread) {
    const std::string path = ::testing::TempDir() + "gw-huge-content.json";
    {
        std::ofstream out(path, std::ios::binary);
        out << "{\"damage\": 5, \"pad\": \"";
        // The padding alone fills the limit and the JSON around it adds 24 bytes, so the file is
        // just too large. The text is valid JSON, which leaves its size as the one ground for
        // refusal.
        out << std::string(kMaxJsonBytes, 'x') << "\"}";
    }
    // The block above has closed the stream, so the whole file is written out before Load looks at
    // its size.
    ContentFile file = ContentFile::Load(path);
    EXPECT_FALSE(file.Ok());
    EXPECT_NE(file.Error().find(": (file): is "), std::string::npos) << file.Error();
    EXPECT_NE(file.Error().find("bytes, more than the 4194304"), std::string::npos);
    // EXPECT checks do not return early, so the file is removed even after one fails.
    std::remove(path.c_str());
}

TEST(ContentTest, AMissingFileSaysSo) {
    ContentFile file = ContentFile::Load("/nonexistent/enemies.json");
    EXPECT_FALSE(file.Ok());
    EXPECT_NE(file.Error().find("/nonexistent/enemies.json: (file): cannot be opened"),
              std::string::npos);
}

}  // namespace
}  // namespace gw
