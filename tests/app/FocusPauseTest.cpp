#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "UniqueTempFolder.h"
#include "app/App.h"
#include "core/GlobalVar.h"
#include "platform/input/InputRecord.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// A headless backend that notes the time scale of every frame it draws.
class TimeScaleRenderer final : public Renderer {
  public:
    bool Open(const WindowOptions&, std::string*) override { return true; }
    void Render(Runtime& runtime) override { timeScales.push_back(runtime.clock().timeScale); }
    bool SaveScreenshot(const std::string&, std::string*) override { return false; }
    bool IsHeadless() const override { return true; }

    std::vector<float> timeScales;
};

// The window is in the background for frames [lostFrom, lostUntil); Esc goes down and up
// in frame `escapeAt`.
RecordedInput FocusScript(int frames, int lostFrom, int lostUntil, int escapeAt) {
    std::vector<InputRecord> records(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        InputRecord& record = records[static_cast<size_t>(i)];
        record.screenSize = {540, 960};
        record.focused = i < lostFrom || i >= lostUntil;
        if (i == escapeAt) {
            record.KeyDown(Key::Escape);
            record.KeyUp(Key::Escape);
        }
    }
    return RecordedInput(std::move(records));
}

// A phone call never costs a run: the battle stops when the window goes to the background,
// and coming back finds the pause panel, which waits for the player; Esc resumes.
TEST(FocusPauseTest, ABackgroundWindowOpensThePausePanelWhichWaitsForThePlayer) {
    const test::UniqueTempFolder folder("gunwake-focus");
    AppOptions options;
    options.scene = 1;
    options.frames = 260;
    options.seed = 5;
    options.dataDir = folder.String();
    TimeScaleRenderer renderer;
    RecordedInput input = FocusScript(260, 61, 120, 180);
    std::ostringstream err;
    ASSERT_EQ(RunGame(options, renderer, err, &input), 0) << err.str();
    ASSERT_EQ(renderer.timeScales.size(), 260u);
    EXPECT_EQ(renderer.timeScales[59], 1.0f);
    EXPECT_EQ(renderer.timeScales[61], 0.0f) << "focus lost: the game pauses";
    EXPECT_EQ(renderer.timeScales[119], 0.0f);
    EXPECT_EQ(renderer.timeScales[170], 0.0f) << "focus back: the pause panel still holds";
    EXPECT_GT(renderer.timeScales[186], 0.0f) << "Esc on the panel: time eases in again";
    EXPECT_EQ(renderer.timeScales[259], 1.0f);
    EXPECT_FALSE(GlobalVar::paused);
}

}  // namespace
}  // namespace gw
