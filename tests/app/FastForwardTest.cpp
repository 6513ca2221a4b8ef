#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "app/App.h"
#include "app/FrameTimes.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"
#include "scenes/Scenes.h"

namespace gw {
namespace {

// Stands in for a window: not headless (so game time would follow the clock and every
// frame would be drawn), draws nothing, counts the frames it is asked to draw.
class WindowStandIn final : public Renderer {
  public:
    bool Open(const WindowOptions&, std::string*) override { return true; }
    void Render(Runtime&) override { ++drawn; }
    bool SaveScreenshot(const std::string&, std::string*) override { return false; }
    bool IsHeadless() const override { return false; }
    int drawn = 0;
};

class FastForwardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // a window's game opens a sound device
        folder_ = std::filesystem::temp_directory_path() /
                  ("gunwake-fast-forward-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    AppOptions Options() const {
        AppOptions options;
        options.dataDir = folder_.string();
        return options;
    }

    std::filesystem::path folder_;
};

// The bot's line without what the wall clock and the process put in it: its memory, and
// the counts of what the lobby and the battle hold (a window's game has a sound device).
std::string WithoutMeasurements(std::string line) {
    for (const char* field : {"\"wallSeconds\":", "\"peakResidentKiB\":"}) {
        const size_t at = line.find(field);
        if (at != std::string::npos) {
            line.erase(at, line.find(',', at) + 1 - at);
        }
    }
    return line.substr(0, line.find(",\"lobby\":{"));
}

// Fast-forwarded, a window plays exactly the game a headless run plays, at any number of
// frames per shown frame, and draws only the last frame of each group.
TEST_F(FastForwardTest, AWindowFastForwardedPlaysTheHeadlessGameAndDrawsOneFrameInN) {
    constexpr int64_t kFrames = 1800;  // the lobby, and most of a minute of battle
    const auto play = [this](Renderer& renderer, int fastForward) {
        AppOptions options = Options();
        options.autoplay = true;
        options.seed = 4;
        options.frames = kFrames;
        options.fastForward = fastForward;
        options.headless = renderer.IsHeadless();
        std::ostringstream out, err;
        App app(options, renderer, nullptr, out, err);
        EXPECT_TRUE(app.Start()) << err.str();
        while (app.Tick()) {
        }
        EXPECT_EQ(app.Finish(), 0) << err.str();
        EXPECT_EQ(app.GetRuntime().ActiveSceneIndex(), kBattleScene);
        return WithoutMeasurements(out.str());
    };
    NullRenderer headless;
    const std::string expected = play(headless, 0);
    ASSERT_NE(expected.find("\"hash\""), std::string::npos) << expected;
    for (const int n : {1, 7, 50}) {
        SCOPED_TRACE("--fast-forward " + std::to_string(n));
        WindowStandIn window;
        EXPECT_EQ(play(window, n), expected) << "the same seed plays the same battle";
        EXPECT_EQ(window.drawn, kFrames / n) << "one frame drawn for each " << n << " run";
    }
}

// A crowd larger than the battle's pools: they grow, and every mob stands alive on the
// ground around the character, each at its own spot, and walks in.
TEST_F(FastForwardTest, ACrowdOfSixHundredJoinsTheBattleAroundTheCharacter) {
    AppOptions options = Options();
    options.headless = true;
    options.scene = kBattleScene;
    options.seed = 2;
    options.crowd = 600;
    options.crowdAt = 30;
    NullRenderer renderer;
    std::ostringstream out, err;
    App app(options, renderer, nullptr, out, err);
    ASSERT_TRUE(app.Start()) << err.str();
    while (app.Frames() < 32 && app.Tick()) {
    }
    EXPECT_NE(err.str().find("600 mobs set around the character at frame 31"), std::string::npos)
        << err.str();
    const EnemyManager* registry = EnemyManager::instance.Get();
    const Player* player = Player::instance.Get();
    ASSERT_TRUE(registry && player);
    EXPECT_GE(registry->Count(), 600);
    const Vec3 centre = player->transform().Position();
    std::set<std::pair<int, int>> spots;
    float nearest = 1e9f, farthest = 0.0f;
    for (const Handle<Enemy>& handle : registry->onScene) {
        const Enemy* enemy = handle.Get();
        ASSERT_NE(enemy, nullptr);
        if (enemy->isDead) {
            continue;
        }
        const Vec3 p = enemy->transform().Position();
        const float d = std::hypot(p.x - centre.x, p.z - centre.z);
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
        spots.insert(
            {static_cast<int>(std::lround(p.x * 4.0f)), static_cast<int>(std::lround(p.z * 4.0f))});
    }
    EXPECT_GT(nearest, 2.0f) << "nobody starts on top of the character";
    EXPECT_LT(farthest, 21.0f) << "the crowd stays within sight";
    EXPECT_GE(spots.size(), 590u) << "the mobs are spread, not stacked";
    // And the battle goes on with them: a second later they have closed in.
    while (app.Frames() < 100 && app.Tick()) {
    }
    EXPECT_GE(registry->Count(), 560) << "the crowd is still in the battle";
    app.Finish();
}

// --frame-times: one JSON line of the battle's shown frames, after its first second.
TEST_F(FastForwardTest, FrameTimesSumUpTheBattlesShownFrames) {
    AppOptions options = Options();
    options.scene = kBattleScene;
    options.seed = 3;
    options.frames = 200;
    options.frameTimes = true;
    WindowStandIn window;
    std::ostringstream out, err;
    App app(options, window, nullptr, out, err);
    ASSERT_TRUE(app.Start()) << err.str();
    while (app.Tick()) {
    }
    EXPECT_EQ(app.Finish(), 0) << err.str();
    const std::string line = out.str();
    // 200 frames of battle, the first 60 left out.
    EXPECT_NE(line.find("{\"frameTimes\":{\"frames\":140,"), std::string::npos) << line;
    for (const char* field : {"\"pixels\":\"1080x1920\"", "\"shownMs\":{\"median\":",
                              "\"tickMs\":{\"median\":", "\"enemies\":{\"min\":"}) {
        EXPECT_NE(line.find(field), std::string::npos) << field << " in " << line;
    }
}

TEST(FrameTimesTest, MedianPercentileAndTheLongestFrame) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(0.5), 0.0) << "nothing kept yet";
    for (int ms = 1; ms <= 100; ++ms) {
        times.Add(ms);
    }
    EXPECT_EQ(times.Count(), 100);
    EXPECT_NEAR(times.Percentile(0.5), 50.0, FrameTimes::kBinMs);
    EXPECT_NEAR(times.Percentile(0.95), 95.0, FrameTimes::kBinMs);
    EXPECT_NEAR(times.Percentile(1.0), 100.0, FrameTimes::kBinMs);
    EXPECT_NEAR(times.Percentile(0.0), 1.0, FrameTimes::kBinMs);
    EXPECT_DOUBLE_EQ(times.Mean(), 50.5);
    EXPECT_DOUBLE_EQ(times.Max(), 100.0);

    // A stall of five seconds counts as the longest bin; a clock stepping back as zero.
    FrameTimes odd;
    odd.Add(5000.0);
    odd.Add(-3.0);
    odd.Add(std::nan(""));
    EXPECT_EQ(odd.Count(), 3);
    EXPECT_DOUBLE_EQ(odd.Max(), FrameTimes::kLongestMs);
    EXPECT_NEAR(odd.Percentile(0.5), 0.0, FrameTimes::kBinMs);
    EXPECT_NEAR(odd.Percentile(1.0), FrameTimes::kLongestMs, FrameTimes::kBinMs);
}

}  // namespace
}  // namespace gw
