/*
 * Writes a save file with known talent and gun levels, starts a battle from it in two ways, and
 * checks that the bonuses in GlobalVar match those levels. One case opens the battle scene
 * directly, the other starts in the lobby and lets the bot go on to the battle. The save must be
 * on disk before the app starts, since the app gets the purchases from its data folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/App.h"
#include "core/GlobalVar.h"
#include "core/SaveManager.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "scenes/Scenes.h"

namespace gw {
namespace {

// A battle started from the command line or by the bot never passes through the lobby's
// panels; it still carries the talents and gun bonuses of the save it plays with.
TEST(LobbyProgressionTest, ABattleStartedByFlagOrBotCarriesTheStoredPurchases) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("gunwake-progression-" + std::to_string(::getpid()));
    struct Case {
        const char* title;
        bool autoplay;
    };
    for (const Case& c : {Case{"--scene 1", false}, Case{"--autoplay", true}}) {
        SCOPED_TRACE(c.title);
        // Each case starts from an empty folder, so nothing the first game saved can feed the
        // second.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SaveData stored;
        stored.talentLevel = {2, 0, 1, 0, 0, 0, 0, 0, 0, 3};
        stored.gunLevel = {4, 1, 1};
        std::string error;
        ASSERT_TRUE(SaveManager::WriteFile((folder / "dat.sm").string(), stored, &error)) << error;
        // GlobalVar outlives an App, so the lists are emptied; otherwise gun bonuses left by the
        // first case could satisfy the second.
        GlobalVar::talentModifs.clear();
        GlobalVar::armoryGunModif.clear();

        AppOptions options;
        options.headless = true;
        options.dataDir = folder.string();
        options.seed = 5;
        // Five frames are enough for both cases: within them the bot has to leave the lobby, as
        // the scene check below requires.
        options.frames = 5;
        options.scene = c.autoplay ? kLobbyScene : kBattleScene;
        options.autoplay = c.autoplay;
        NullRenderer renderer;
        std::ostringstream out, err;
        App app(options, renderer, nullptr, out, err);
        ASSERT_TRUE(app.Start()) << err.str();
        while (app.Tick()) {
        }
        EXPECT_EQ(app.GetRuntime().ActiveSceneIndex(), kBattleScene);
        // The expected values follow from the stored levels: 2 at index 0 gives 10 damage, 1 at
        // index 2 gives 25 health, and 3 at index 9 gives 15 gold gain.
        EXPECT_EQ(GlobalVar::damageUpModifBuff, 10.0f) << "DamageUp level 2";
        EXPECT_EQ(GlobalVar::baseHPBuff, 25) << "Health level 1";
        EXPECT_EQ(GlobalVar::goldGainModifBuff, 15.0f) << "Magnate level 3";
        EXPECT_EQ(GlobalVar::armoryGunModif, (std::vector<int32_t>{15, 3, 12})) << "pistol Lv.3";
        app.Finish();
    }
    Storage::SetDataFolder("");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gw
