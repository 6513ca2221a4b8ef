/*
 * Feeds argument lists to ParseAppOptions and checks what comes back: the options it fills,
 * whether to run, the exit code, and the text on the output and error streams. A refused list
 * gives exit code 2 and an error naming the flag, while --help and --version also stop the run but
 * with code 0. The last test skips the parser and hands filled options straight to RunGame,
 * comparing the frame limit with the renderer's own count.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/App.h"
#include "app/AppOptions.h"
#include "platform/render/null/NullRenderer.h"

namespace gw {
namespace {

TEST(AppOptionsTest, FlagsAndTheirErrors) {
    struct Case {
        std::vector<std::string> args;
        bool run;
        int exitCode;
        // Empty for rows that expect no error; the loop then skips both text checks.
        const char* mention;  // in the error text
    };
    // Rows sit on the edges of each range: 4294967296 is one more than 32 bits hold, and 0 is
    // refused for counts that start at 1. Some rows test pairs: --autoplay goes with --record but
    // not with --replay, and --crowd-at is refused without --crowd.
    const Case cases[] = {
        {{"--headless", "--frames", "10", "--seed", "7"}, true, 0, ""},
        {{"--help"}, false, 0, ""},
        {{"--bogus"}, false, 2, "--bogus"},
        {{"--frames", "ten"}, false, 2, "--frames"},
        {{"--frames", "-3"}, false, 2, "--frames"},
        {{"--scene", "5"}, false, 2, "--scene"},
        {{"--window", "1280x720"}, true, 0, ""},
        {{"--window", "12x"}, false, 2, "--window"},
        {{"--window", "540x960x2"}, false, 2, "--window"},
        {{"--window", "wide"}, false, 2, "--window"},
        {{"--window", "0x960"}, false, 2, "--window"},
        {{"--window", "-540x960"}, false, 2, "--window"},
        {{"--window", "540x99999999999"}, false, 2, "--window"},
        {{"--frames", "0"}, false, 2, "--frames: expected a whole number from 1 to"},
        {{"--frames", "99999999999999999999"},
         false,
         2,
         "--frames: expected a whole number from 1 to 9223372036854775807, found "
         "'99999999999999999999'"},
        {{"--frames", "12x"}, false, 2, "--frames"},
        {{"--seed", "4294967296"}, false, 2, "--seed"},
        {{"--autoplay", "--runs", "3"}, true, 0, ""},
        {{"--autoplay", "--runs", "0"}, false, 2, "--runs"},
        {{"--record", "run.gwr", "--autoplay"}, true, 0, ""},
        {{"--replay", "run.gwr", "--autoplay"}, false, 2, "--replay"},
        {{"--fast-forward", "8", "--autoplay-in-lobby"}, true, 0, ""},
        {{"--fast-forward", "0"}, false, 2, "--fast-forward"},
        {{"--fast-forward", "two"}, false, 2, "--fast-forward"},
        {{"--crowd", "600", "--crowd-at", "900", "--frame-times"}, true, 0, ""},
        {{"--crowd", "0"}, false, 2, "--crowd"},
        {{"--crowd-at", "900"}, false, 2, "--crowd"},
        {{"--crowd", "60", "--crowd-at", "-1"}, false, 2, "--crowd-at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // Fresh options and streams for each row, so an earlier row's error text or values cannot
        // make a later one pass.
        AppOptions options;
        std::ostringstream out, err;
        const ParseOutcome outcome = ParseAppOptions(c.args, options, out, err);
        EXPECT_EQ(outcome.run, c.run);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        if (*c.mention) {
            EXPECT_NE(err.str().find(c.mention), std::string::npos) << err.str();
            EXPECT_NE(err.str().find("Usage"), std::string::npos) << "usage follows the error";
        }
    }
}

TEST(AppOptionsTest, TheWindowOpensPortraitUnlessToldOtherwise) {
    AppOptions options;
    std::ostringstream out, err;
    ASSERT_TRUE(ParseAppOptions({}, options, out, err).run);
    EXPECT_EQ(options.windowWidth, 540);
    EXPECT_EQ(options.windowHeight, 960);
    // Parses into the same options again, so the given size has to replace the 540x960 already
    // there.
    ASSERT_TRUE(ParseAppOptions({"--window", "1280x720"}, options, out, err).run);
    EXPECT_EQ(options.windowWidth, 1280);
    EXPECT_EQ(options.windowHeight, 720);
}

TEST(AppOptionsTest, LargeFrameCountsAndTheVersion) {
    AppOptions options;
    std::ostringstream out, err;
    // The largest signed 64-bit value is still accepted; the table above has the refusal of a
    // number beyond it.
    EXPECT_TRUE(ParseAppOptions({"--frames", "9223372036854775807"}, options, out, err).run);
    EXPECT_EQ(options.frames, INT64_MAX);

    const ParseOutcome version = ParseAppOptions({"--version"}, options, out, err);
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitCode, 0);
    // Compares the whole stream, so the earlier --frames parse must have printed nothing to it
    // either.
    EXPECT_EQ(out.str(), "gunwake 0.1.0\n");
    EXPECT_EQ(err.str(), "");
}

TEST(AppOptionsTest, HeadlessRunStopsAfterTheFrames) {
    AppOptions options;
    options.headless = true;
    options.frames = 30;
    NullRenderer renderer;
    std::ostringstream err;
    EXPECT_EQ(RunGame(options, renderer, err), 0) << err.str();
    EXPECT_EQ(renderer.FramesRendered(), 30);
}

}  // namespace
}  // namespace gw
