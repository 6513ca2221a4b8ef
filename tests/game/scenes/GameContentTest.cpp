// The content the game loads once at start, and the battle builder's use of the folder it
// is given when it reads content itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/player/PlayerTestSupport.h"
#include "platform/content/Content.h"
#include "platform/runtime/Log.h"
#include "scenes/BattleScene.h"
#include "scenes/GameContent.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content whose pistol does `damage`.
class ContentCopy {
  public:
    explicit ContentCopy(const std::string& damage) {
        std::string pattern = (fs::temp_directory_path() / "gw-content-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        fs::copy(ContentFolder(), path_, fs::copy_options::recursive);
        const fs::path pistol = fs::path(path_) / "guns/pistol.json";
        std::stringstream text;
        text << std::ifstream(pistol).rdbuf();
        std::string json = text.str();
        const size_t at = json.find("\"damage\": 12");
        EXPECT_NE(at, std::string::npos);
        json.replace(at, 12, "\"damage\": " + damage);
        std::ofstream(pistol, std::ios::trunc) << json;
    }
    ~ContentCopy() { fs::remove_all(path_); }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

TEST(GameContentTest, LoadsEveryFileOfTheFolderItIsGiven) {
    GameContent shipped;
    std::string error;
    ASSERT_TRUE(LoadGameContent(ContentFolder(), shipped, error)) << error;
    EXPECT_FALSE(shipped.level.kinds.empty());
    EXPECT_EQ(shipped.weapons.guns[0].damage, 12);

    const ContentCopy copy("30");
    GameContent changed;
    ASSERT_TRUE(LoadGameContent(copy.Path(), changed, error)) << error;
    EXPECT_EQ(changed.weapons.guns[0].damage, 30) << "the guns come from the folder given";
}

TEST(GameContentTest, TheBattleBuilderReadsTheWeaponsOfTheFolderItIsGiven) {
    // A pistol the shipped folder does not have: only a builder that reads the folder it was
    // given finds it broken.
    const ContentCopy copy("-1");
    playertest::World world;
    LogCapture log;
    BattleSceneOptions options;
    options.contentFolder = copy.Path();
    BuildBattleScene(world.runtime, options);
    EXPECT_TRUE(log.Contains(LogLevel::Error, copy.Path() + "/guns/pistol.json: damage"))
        << (log.Entries().empty() ? "nothing logged" : log.Entries()[0].text);
}

}  // namespace
}  // namespace gw
