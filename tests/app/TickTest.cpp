/*
 * Plays the whole game without a window, from Start through Tick to Finish, and checks where it
 * ended: the active scene, the frame count, the battle state hash and the text report. Input is
 * either a list of records, one per frame, or none at all, with the seed and a frame limit
 * deciding the run. Each run builds its own App, and the hash, which takes no App as argument, is
 * read while that run's App is still alive and before Finish.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "core/BattleStateHash.h"
#include "platform/input/InputRecord.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/Runtime.h"
#include "scenes/Scenes.h"

namespace gw {
namespace {

// Gives each test an empty data folder. The process id in its name keeps test processes running
// side by side apart; runs inside one test share the folder, because it is cleared only between
// tests.
class TickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("gunwake-tick-test-" + std::to_string(::getpid()));
        // Clears what a killed process with the same id may have left; a folder that does not
        // exist is no error here.
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    AppOptions Options() const {
        AppOptions options;
        options.headless = true;
        options.dataDir = folder_.string();
        return options;
    }

    std::filesystem::path folder_;
};

// The lobby's battle button: anchored at (0.5, 0.22) of the canvas.
Vec2 BattleButtonOnCanvas(Vec2 screen) {
    // Converting the screen size as if it were a point gives the canvas's far corner, hence its
    // size. A 540 x 960 screen with a 1080 x 1920 canvas puts the button at (540, 422.4), with y
    // growing upwards.
    return PixelsToCanvas(screen, screen) * Vec2(0.5f, 0.22f);
}

TEST_F(TickTest, ARecordedPressOnBattleReplaysThroughTickIntoTheBattle) {
    struct Case {
        Vec2 screen;
        Vec2 offset;  // from the button's centre, canvas units
        int scene;    // after three seconds
    };
    const Case cases[] = {
        {{540, 960}, {0, 0}, kBattleScene},
        {{1280, 720}, {0, 0}, kBattleScene},
        {{1080, 2520}, {250, -60}, kBattleScene},  // near the corner of a tall phone's button
        {{540, 960}, {0, 200}, kLobbyScene},       // above the button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        std::vector<InputRecord> records(180);
        for (InputRecord& r : records) {
            r.screenSize = c.screen;
            // A fixed step instead of the real clock: 180 records of 1/60 s make the three
            // seconds, however fast the machine runs them.
            r.deltaSeconds = 1.0 / 60.0;
        }
        const Vec2 at = BattleButtonOnCanvas(c.screen) + c.offset;
        // Pointer positions are in canvas units, not pixels. The press is held from record 10 to
        // record 14.
        records[10].PointerDown(0, at);
        records[14].PointerUp(0, at);
        std::vector<std::string> hashes;
        for (int run = 0; run < 2; ++run) {
            AppOptions options = Options();
            options.seed = 11;
            NullRenderer renderer;
            RecordedInput input(records, true);
            std::ostringstream out, err;
            App app(options, renderer, &input, out, err);
            ASSERT_TRUE(app.Start()) << err.str();
            while (app.Tick()) {
            }
            EXPECT_EQ(app.Frames(), 180) << "the recording ends the run";
            EXPECT_EQ(app.GetRuntime().ActiveSceneIndex(), c.scene);
            hashes.push_back(BattleStateHashHex());
            EXPECT_EQ(app.Finish(), 0) << err.str();
        }
        EXPECT_EQ(hashes[0], hashes[1]) << "the replay is the same game";
    }
}

TEST_F(TickTest, OneSeedGivesOneBattleHashAndAnotherSeedAnother) {
    // Returns the hashes taken at every hundredth frame seen inside the loop, plus one after the
    // last Tick, so back() is the final state whatever the list's length.
    const auto hashAfter = [this](uint32_t seed) {
        AppOptions options = Options();
        options.scene = kBattleScene;
        options.seed = seed;
        options.frames = 400;
        NullRenderer renderer;
        std::ostringstream out, err;
        App app(options, renderer, nullptr, out, err);
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
        // lambda returns one.
        EXPECT_TRUE(app.Start()) << err.str();
        std::vector<std::string> perFrame;
        while (app.Tick()) {
            if (app.Frames() % 100 == 0) {
                perFrame.push_back(BattleStateHashHex());
            }
        }
        perFrame.push_back(BattleStateHashHex());
        app.Finish();
        return perFrame;
    };
    const std::vector<std::string> first = hashAfter(7);
    EXPECT_EQ(hashAfter(7), first) << "two runs with one seed agree at every checkpoint";
    const std::vector<std::string> other = hashAfter(8);
    EXPECT_NE(other.back(), first.back()) << "another seed plays another battle";
}

// --autoplay-in-lobby: the game opens on the lobby and waits; the bot takes over only the
// battle that a press on BATTLE starts, and reports it. Without a press there is nothing
// to report, and the bot never touches the lobby.
TEST_F(TickTest, TheLobbyBotTakesOverTheBattleThePressStarts) {
    const Vec2 screen{540, 960};
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "pressed" : "not pressed");
        // Ten seconds of input: the press comes in the first quarter second, and the battle must
        // still be running when the records end.
        std::vector<InputRecord> records(600);
        for (InputRecord& r : records) {
            r.screenSize = screen;
            r.deltaSeconds = 1.0 / 60.0;
        }
        if (press) {
            records[10].PointerDown(0, BattleButtonOnCanvas(screen));
            records[14].PointerUp(0, BattleButtonOnCanvas(screen));
        }
        AppOptions options = Options();
        options.seed = 5;
        options.autoplayInLobby = true;
        NullRenderer renderer;
        RecordedInput input(records, true);
        std::ostringstream out, err;
        App app(options, renderer, &input, out, err);
        ASSERT_TRUE(app.Start()) << err.str();
        EXPECT_EQ(app.GetRuntime().ActiveSceneIndex(), kLobbyScene) << "it opens on the lobby";
        while (app.Tick()) {
        }
        EXPECT_EQ(app.Finish(), 0) << err.str();
        EXPECT_EQ(app.GetRuntime().ActiveSceneIndex(), press ? kBattleScene : kLobbyScene);
        // Read only after Finish, so that anything it prints is included.
        const std::string report = out.str();
        if (press) {
            EXPECT_NE(report.find("\"result\":\"running\""), std::string::npos) << report;
            EXPECT_EQ(report.find("\"frames\":0,"), std::string::npos)
                << "the bot counted the battle's frames: " << report;
        } else {
            EXPECT_EQ(report.find("\"hash\""), std::string::npos) << report;
        }
    }
}

}  // namespace
}  // namespace gw
