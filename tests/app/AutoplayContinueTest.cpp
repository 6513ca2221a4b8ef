// The bot ends its battle as a player would: it waits for the end panel, presses continue
// and is done back in the lobby, with the reward banked in the save file, won or lost.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/App.h"
#include "core/GlobalVar.h"
#include "core/SaveManager.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "scenes/Scenes.h"

namespace gw {
namespace {

TEST(AutoplayContinueTest, TheBotPressesContinueAndEndsInTheLobbyWithTheRewardSaved) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("gunwake-bot-continue-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 3;
    options.dataDir = folder.string();
    NullRenderer renderer;
    std::ostringstream out, err;
    {
        App app(options, renderer, nullptr, out, err);
        ASSERT_TRUE(app.Start()) << err.str();
        while (app.Tick()) {
        }
        EXPECT_EQ(app.GetRuntime().ActiveSceneIndex(), kLobbyScene) << "back in the lobby";
        EXPECT_EQ(app.Finish(), 0);
    }
    const bool complete = out.str().find("\"result\":\"complete\"") != std::string::npos;
    const bool failed = out.str().find("\"result\":\"failed\"") != std::string::npos;
    ASSERT_TRUE(complete || failed) << out.str();
    EXPECT_GE(GlobalVar::money, complete ? 5000 : 1) << "the reward was banked";
    EXPECT_EQ(SaveManager::LoadGameData().money, GlobalVar::money) << "and saved";
    Storage::SetDataFolder("");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gw
