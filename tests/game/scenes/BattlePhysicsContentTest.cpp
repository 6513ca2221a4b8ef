// content/battle.json: who keeps the crowd apart, read and checked at load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/Content.h"
#include "scenes/BattleContent.h"

namespace gw {
namespace {

// The crowd starts as Grid, the opposite of what the test expects. The final check can then pass
// only if the loader really wrote Bullet, not because the field already held it.
TEST(BattlePhysicsContent, TheShippedFileKeepsBulletsCrowd) {
    BattlePhysicsContent content;
    content.crowd = CrowdMode::Grid;
    std::string error;
    ASSERT_TRUE(LoadBattlePhysicsContent(ContentPath("battle.json"), content, error)) << error;
    EXPECT_EQ(content.crowd, CrowdMode::Bullet);
}

TEST(BattlePhysicsContent, EachCrowdReadsAndAnythingElseNamesFileFieldAndValue) {
    struct Case {
        const char* text;
        bool loads;
        CrowdMode crowd;
        const char* found;  // in the error
    };
    const Case cases[] = {
        {R"({"crowd": "grid"})", true, CrowdMode::Grid, ""},
        {R"({"crowd": "bullet"})", true, CrowdMode::Bullet, ""},
        {R"({"crowd": "Grid"})", false, CrowdMode::Bullet, "\"Grid\""},
        {R"({"crowd": 1})", false, CrowdMode::Bullet, "crowd"},
        {R"({})", false, CrowdMode::Bullet, "crowd"},
    };
    // The process id in the folder name keeps two test processes running at once from overwriting
    // each other's battle.json.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("gw-battle-" + std::to_string(::getpid())) / "battle.json";
    std::filesystem::create_directories(path.parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            // The inner block closes the stream, which flushes the text to disk before the loader
            // opens the same path. Opening it again for the next case truncates what the last one
            // wrote.
            std::ofstream out(path);
            out << c.text;
        }
        // A fresh value for each case matters: the failing rows expect Bullet, which is the
        // default, so a Grid left from the first row would break them.
        BattlePhysicsContent content;
        std::string error;
        EXPECT_EQ(LoadBattlePhysicsContent(path.string(), content, error), c.loads) << error;
        EXPECT_EQ(content.crowd, c.crowd) << "a failed file keeps the shipped value";
        if (!c.loads) {
            EXPECT_NE(error.find("battle.json"), std::string::npos) << error;
            EXPECT_NE(error.find("crowd"), std::string::npos) << error;
            EXPECT_NE(error.find(c.found), std::string::npos) << error;
        }
    }
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace
}  // namespace gw
