#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "app/App.h"
#include "core/GlobalVar.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// A headless backend whose window is in the background for frames [lostFrom, lostUntil).
class FocusScriptRenderer final : public Renderer {
  public:
    FocusScriptRenderer(int lostFrom, int lostUntil) : lostFrom_(lostFrom), lostUntil_(lostUntil) {}
    bool Open(const WindowOptions&, std::string*) override { return true; }
    bool PumpEvents() override { return true; }
    void Render(Runtime& runtime) override {
        timeScales.push_back(runtime.clock().timeScale);
        ++frame_;
    }
    bool SaveScreenshot(const std::string&, std::string*) override { return false; }
    bool HasFocus() const override { return frame_ < lostFrom_ || frame_ >= lostUntil_; }
    bool IsHeadless() const override { return true; }

    std::vector<float> timeScales;

  private:
    int lostFrom_;
    int lostUntil_;
    int frame_ = 0;
};

TEST(FocusPauseTest, ABattleInABackgroundWindowStandsStillAndEasesBackAfterwards) {
    const auto folder = std::filesystem::temp_directory_path() / "gunwake-focus-test";
    AppOptions options;
    options.scene = 1;
    options.frames = 200;
    options.seed = 5;
    options.dataDir = folder.string();
    FocusScriptRenderer renderer(60, 120);
    std::ostringstream err;
    ASSERT_EQ(RunGame(options, renderer, err), 0) << err.str();
    ASSERT_EQ(renderer.timeScales.size(), 200u);
    EXPECT_EQ(renderer.timeScales[59], 1.0f);
    EXPECT_EQ(renderer.timeScales[61], 0.0f) << "focus lost: the game pauses";
    EXPECT_EQ(renderer.timeScales[119], 0.0f);
    EXPECT_GT(renderer.timeScales[125], 0.0f) << "focus back: time eases in again";
    EXPECT_EQ(renderer.timeScales[199], 1.0f);
    EXPECT_FALSE(GlobalVar::paused);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gw
