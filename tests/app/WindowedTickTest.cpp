#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/App.h"
#include "platform/input/InputRecord.h"
#include "platform/render/gles3/GlesRenderer.h"
#include "platform/runtime/Runtime.h"
#include "scenes/Scenes.h"

// Mesa's and SDL's own one-time allocations live until exit by design (as in the screenshot
// tests); the drivers are pinned so the leak checker can name them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:kms_swrast_dri.so\nleak:libEGL_mesa.so\nleak:libglapi.so\n"
           "leak:libLLVM\nleak:libSDL2\nleak:libdbus\n";
}

namespace {
const bool kDriversPinned = [] {
    for (const char* lib :
         {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);  // absent elsewhere: nothing to pin
    }
    return true;
}();
}  // namespace

namespace gw {
namespace {

// The window backend through the same Tick: a portrait window, a recorded press on the
// lobby's battle button, and the battle drawn at the window's size.
TEST(WindowedTickTest, APortraitWindowPlaysARecordedPressIntoTheBattle) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("gunwake-windowed-tick-" + std::to_string(::getpid()));
    AppOptions options;
    options.dataDir = folder.string();
    options.seed = 3;
    options.screenshot = (folder / "battle.png").string();
    GlesRenderer renderer(GlesOptions{false, true});
    std::vector<InputRecord> records(120);
    for (InputRecord& r : records) {
        r.screenSize = {540, 960};
        r.deltaSeconds = 1.0 / 60.0;
    }
    const Vec2 battleButton = Vec2(1080, 1920) * Vec2(0.5f, 0.22f);
    records[5].PointerDown(0, battleButton);
    records[6].PointerUp(0, battleButton);
    RecordedInput input(records, true);
    std::ostringstream out, err;
    App app(options, renderer, &input, out, err);
    ASSERT_TRUE(app.Start()) << "the GLES 3 window backend could not start: " << err.str();
    EXPECT_EQ(renderer.Width(), 540);
    EXPECT_EQ(renderer.Height(), 960) << "the window opens portrait";
    while (app.Tick()) {
    }
    EXPECT_EQ(app.GetRuntime().ActiveSceneIndex(), kBattleScene);
    EXPECT_EQ(app.Finish(), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(options.screenshot));
    if (const char* keep = std::getenv("GUNWAKE_SHOT_DIR")) {
        std::filesystem::copy_file(options.screenshot,
                                   std::filesystem::path(keep) / "windowed-battle.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gw
