// What stops the game before it starts (exit 2, nothing built) and what it sets up on the way:
// the data folder, the content, the bot's report of the gun it carries.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/SaveCommand.h"
#include "core/SaveManager.h"
#include "platform/content/Content.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Calls RunGame in-process with its files in a temporary folder. GUNWAKE_CONTENT_DIR and the data
// folder belong to the process and not to the fixture, so the destructor resets both; otherwise a
// later test could be pointed at a folder that is gone.
class StartupTest : public ::testing::Test {
  protected:
    StartupTest() {
        std::string pattern = (fs::temp_directory_path() / "gw-startup-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~StartupTest() override {
        unsetenv("GUNWAKE_CONTENT_DIR");
        Storage::SetDataFolder("");
        fs::remove_all(dir);
    }

    // A headless battle of a few frames; the exit code, with what it printed in `err`.
    int Run(AppOptions options) {
        // options is a copy, so these settings do not reach the caller. A negative frame count is
        // taken as not set and becomes 3, which keeps a run that does start short.
        options.headless = true;
        options.scene = 1;
        if (options.frames < 0) {
            options.frames = 3;
        }
        // The runs of a test share this stream; emptied here, it holds only the last run's
        // messages when they are checked.
        err.str("");
        NullRenderer renderer;
        const int code = RunGame(options, renderer, err);
        frames = renderer.FramesRendered();
        return code;
    }

    // A copy of the shipped content with `edit` applied to one file's text.
    std::string BrokenContent(const std::string& file,
                              const std::function<std::string(std::string)>& edit) {
        const fs::path copy = fs::path(dir) / "content";
        // The variable may still name the copy made for the case before, which is deleted next. It
        // is cleared first so that ContentFolder() gives the shipped content as the source of the
        // new copy.
        unsetenv("GUNWAKE_CONTENT_DIR");
        fs::remove_all(copy);
        fs::copy(ContentFolder(), copy, fs::copy_options::recursive);
        std::ifstream in(copy / file);
        std::stringstream text;
        text << in.rdbuf();
        // The whole text is in memory and the reader closed before the same file is truncated for
        // writing.
        in.close();
        std::ofstream(copy / file, std::ios::trunc) << edit(text.str());
        return copy.string();
    }

    std::string dir;
    int frames = -1;  // frames the last run drew
    std::ostringstream err;
};

// Changes the first match only. If the text is not found, the test is marked failed and the input
// comes back unchanged, so the remaining cases still run.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(StartupTest, BrokenContentStopsTheGameBeforeAnySceneIsBuilt) {
    struct Case {
        const char* title;
        std::string file;
        std::function<std::string(std::string)> edit;
        std::string message;
    };
    // Each edit breaks one file, and `message` is the part of the error that has to name the file
    // and the spot. 1e400 overflows a double, so the file as a whole is unreadable and the spot is
    // (file), while -15 parses and is reported under its field, damage.
    const Case cases[] = {
        {"a number no type holds", "enemies/orc.json",
         [](std::string t) { return Replace(t, "\"damage\": 15", "\"damage\": 1e400"); },
         "enemies/orc.json: (file): not valid JSON"},
        {"a value out of range", "enemies/orc.json",
         [](std::string t) { return Replace(t, "\"damage\": 15", "\"damage\": -15"); },
         "enemies/orc.json: damage: expected a whole number from 0 to 1000000, found -15"},
        {"nesting that would exhaust the stack", "hud.json",
         [](std::string t) {
             // Puts the nested value right after the file's first brace, as a new first field:
             // 100000 open brackets against a limit of 64.
             return Replace(t, "{", "{\"deep\": " + std::string(100000, '[') + ", ");
         },
         "hud.json: (file): nests lists and objects more than 64 deep"},
        {"a level without bosses", "level.json",
         [](std::string t) { return Replace(t, "\"bosses\"", "\"bossez\""); },
         "level.json: bosses: missing"},
        {"a level naming an enemy that does not exist", "level.json",
         [](std::string t) { return Replace(t, "\"kind\": \"ogre\"", "\"kind\": \"troll\""); },
         "level.json: bosses[0].kind: the name of a file in enemies/, found \"troll\""},
        {"a broken gun", "guns/shotgun.json",
         [](std::string t) { return Replace(t, "{", "{\"x\": 1,,"); },
         "guns/shotgun.json: (file): not valid JSON"},
        {"a chest with more rays than its screen has", "screens.json",
         [](std::string t) {
             return Replace(t, "\"raysCounts\": [5, 3]", "\"raysCounts\": [6, 3]");
         },
         "screens.json: chest.raysCounts"},
        {"a cue without its sound", "sounds.json",
         [](std::string t) { return Replace(t, "\"coin\":", "\"coins\":"); },
         "sounds.json: effects.coin: missing"},
        {"a wave the synthesizer does not know", "sounds.json",
         [](std::string t) { return Replace(t, "\"wave\": \"saw\"", "\"wave\": \"triangle\""); },
         "sounds.json: effects.crossbowShot.wave: expected \"square\", \"saw\", \"sine\" or"},
        {"a tune with a note that is not one", "sounds.json",
         [](std::string t) { return Replace(t, "E5 . G5 . C6", "E5 . H5 . C6"); },
         "sounds.json: music.lobby.parts[0].notes: step 3 'H5': expected a note like C4"},
        {"a mesh cut that loses its silhouette", "render.json",
         [](std::string t) { return Replace(t, "\"segments\": 12", "\"segments\": 10"); },
         "render.json: meshDetail[2].segments: a multiple of 4, found 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // BrokenContent is an argument here, so it runs before setenv: the variable is cleared for
        // the copying and then set to the finished copy.
        setenv("GUNWAKE_CONTENT_DIR", BrokenContent(c.file, c.edit).c_str(), 1);
        AppOptions options;
        options.dataDir = dir + "/data";
        EXPECT_EQ(Run(options), 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str().substr(0, 600);
        EXPECT_NE(err.str().find("the game cannot start with broken content"), std::string::npos);
        EXPECT_LT(err.str().size(), 600u) << "errors name the field, they never echo a value";
        EXPECT_EQ(frames, 0) << "not one frame ran";
        // The bot stops there too, instead of waiting for a battle that never ends.
        AppOptions bot;
        bot.autoplay = true;
        EXPECT_EQ(Run(bot), 2);
    }

    setenv("GUNWAKE_CONTENT_DIR", (dir + "/nowhere").c_str(), 1);
    EXPECT_EQ(Run({}), 2);
    EXPECT_NE(err.str().find("content folder '" + dir + "/nowhere' does not exist"),
              std::string::npos)
        << err.str();
}

TEST_F(StartupTest, TheDataFolderIsAFolderOrIsMade) {
    const std::string file = dir + "/plain-file";
    std::ofstream(file) << "not a folder";

    AppOptions options;
    options.dataDir = file;
    EXPECT_EQ(Run(options), 2);
    EXPECT_NE(err.str().find("--data-dir '" + file + "' is a file, not a folder"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(frames, 0);

    // A folder cannot be made beneath a plain file, so creation fails whatever rights the user
    // has.
    options.dataDir = file + "/inside";
    EXPECT_EQ(Run(options), 2);
    EXPECT_NE(err.str().find("--data-dir '" + file + "/inside' cannot be created"),
              std::string::npos)
        << err.str();

    // The save tool refuses it the same way.
    std::istringstream in;
    std::ostringstream out;
    options.dataDir = file;
    options.saveAction = "show";
    // Run() empties err itself, but RunSaveCommand is called directly here, so the last run's text
    // has to be cleared by hand.
    err.str("");
    EXPECT_EQ(RunSaveCommand(options, in, out, err), 2);
    EXPECT_NE(err.str().find("is a file, not a folder"), std::string::npos) << err.str();

    // A folder that does not exist yet is made, and the log says so once.
    const std::string fresh = dir + "/new/data";
    LogCapture log;
    // Drops the saveAction and the file path left over from the checks above.
    options = {};
    options.dataDir = fresh;
    EXPECT_EQ(Run(options), 0) << err.str();
    EXPECT_TRUE(fs::is_directory(fresh));
    // Counts over the log of both runs, since the capture lives to the end of the test. The second
    // check therefore expects 1 again: a repeated message would make it 2.
    auto said = [&] {
        int lines = 0;
        for (const LogEntry& entry : log.Entries()) {
            lines +=
                entry.text.find("'" + fresh + "' did not exist; created it") != std::string::npos;
        }
        return lines;
    };
    EXPECT_EQ(said(), 1);
    EXPECT_EQ(Run(options), 0) << err.str();
    EXPECT_EQ(said(), 1) << "a folder that exists is used without a word";
}

TEST_F(StartupTest, TheBotReportsTheGunItCarries) {
    auto gunOf = [&](AppOptions options) {
        options.autoplay = true;
        options.frames = 5;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(Run(options), 0) << err.str();
        const std::string line = ::testing::internal::GetCapturedStdout();
        // The searched prefix is 7 characters long, so the name starts at at + 7 and runs to the
        // next quote. With "gun":"pistol" at position 0 the closing quote is at 13, and 13 - 0 - 7
        // = 6 letters are taken.
        const size_t at = line.find("\"gun\":\"");
        EXPECT_NE(at, std::string::npos) << line;
        return at == std::string::npos ? line
                                       : line.substr(at + 7, line.find('"', at + 7) - at - 7);
    };
    EXPECT_EQ(gunOf({}), "pistol") << "a fresh save carries the pistol";
    AppOptions shotgun;
    shotgun.gun = "shotgun";
    EXPECT_EQ(gunOf(shotgun), "shotgun");

    // A player's own save, with the crossbow bought and chosen.
    SaveData save;
    // Level 1 means locked, so the pistol at 2 and the last gun at 3 are owned and the middle one
    // is not. selectedGun is an index into this list: 2 picks the last gun, which the report calls
    // crossbow.
    save.gunLevel = {2, 1, 3};
    save.selectedGun = 2;
    std::string error;
    fs::create_directories(dir + "/player");
    ASSERT_TRUE(SaveManager::WriteFile(dir + "/player/dat.sm", save, &error)) << error;
    AppOptions own;
    own.dataDir = dir + "/player";
    EXPECT_EQ(gunOf(own), "crossbow");
}

}  // namespace
}  // namespace gw
