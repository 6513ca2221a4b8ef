// The bot over whole runs through the app's frame: the soundness of a seeded battle checked
// on every frame, several runs lobby to lobby against the save file, and what runs in one
// process leave behind.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/AppOptions.h"
#include "core/GlobalVar.h"
#include "core/LevelManager.h"
#include "core/SaveManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyData.h"
#include "enemies/EnemyManager.h"
#include "enemies/Spawner.h"
#include "platform/content/Content.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/PoolChest.h"
#include "player/PoolMoney.h"
#include "scenes/Scenes.h"
#include "world/DamageTextSpawner.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

fs::path Folder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The sizes of every pool of the battle, taken when it starts and compared on every frame.
std::vector<size_t> PoolSizes() {
    std::vector<size_t> sizes;
    const LevelManager* level = LevelManager::instance.Get();
    if (!level) {
        return sizes;
    }
    if (const PoolMoney* coins = level->poolMoney.Get()) {
        sizes.push_back(coins->moneys.Size());
    }
    if (const PoolChest* chests = level->poolChest.Get()) {
        sizes.push_back(chests->chests.Size());
    }
    if (const DamageTextSpawner* numbers = level->damageTextSpawner.Get()) {
        sizes.push_back(numbers->damageTexts.Size());
    }
    const EnemyManager* registry = EnemyManager::instance.Get();
    if (const Spawner* spawner = registry ? registry->GetSpawner() : nullptr) {
        for (const RegularMobData& row : spawner->enemyData.regular) {
            sizes.push_back(row.pool ? row.pool->Size() : 0);
        }
        for (const BossData& row : spawner->enemyData.bosses) {
            sizes.push_back(row.pool ? row.pool->Size() : 0);
        }
    }
    return sizes;
}

TEST(RunBotTest, ASeededRunStaysSoundOnEveryFrame) {
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 11;
    options.frames = 60 * 100;  // the lobby and a hundred seconds of battle: a short CI run
    NullRenderer renderer;
    std::ostringstream out, err;
    App app(options, renderer, nullptr, out, err);
    ASSERT_TRUE(app.Start()) << err.str();
    // The field the battle is played on: spawns come in a ring around the character and
    // nothing may be thrown far beyond it, nor sink through the floor or fly off it.
    constexpr float kFieldReach = 150.0f;
    std::vector<size_t> pools;
    int battleFrames = 0;
    while (app.Tick()) {
        if (app.GetRuntime().ActiveSceneIndex() != kBattleScene) {
            continue;
        }
        const Player* player = Player::instance.Get();
        const PlayerData* vitals = player ? player->GetPlayerData() : nullptr;
        const EnemyManager* registry = EnemyManager::instance.Get();
        ASSERT_TRUE(vitals && registry) << "frame " << app.Frames();
        if (pools.empty()) {
            pools = PoolSizes();
            ASSERT_FALSE(pools.empty());
        }
        ++battleFrames;
        const int64_t f = app.Frames();
        ASSERT_GE(vitals->health, 0) << "frame " << f;
        ASSERT_LE(vitals->health, vitals->maxHealth) << "frame " << f;
        const Vec3 p = player->CurrentPosition();
        // A dying enemy may stay registered for its fall; every living one must be there.
        int registered = 0;
        for (const Handle<Enemy>& handle : registry->onScene) {
            const Enemy* enemy = handle.Get();
            ASSERT_NE(enemy, nullptr) << "frame " << f << ": the registry holds a gone enemy";
            if (enemy->isDead || !enemy->gameObject().ActiveInHierarchy()) {
                continue;
            }
            ++registered;
            const Vec3 e = enemy->transform().Position();
            ASSERT_GE(e.y, -0.05f) << "frame " << f << ": an enemy below the floor";
            ASSERT_LE(e.y, 5.0f) << "frame " << f << ": an enemy flung into the air";
            ASSERT_LT(std::hypot(e.x - p.x, e.z - p.z), kFieldReach)
                << "frame " << f << ": an enemy flung out of the field";
        }
        int live = 0;
        for (GameObject* root : app.GetRuntime().RootObjects()) {
            std::vector<Enemy*> enemies;
            root->GetComponentsInChildren<Enemy>(enemies);
            for (const Enemy* enemy : enemies) {
                live += enemy->isDead ? 0 : 1;
            }
        }
        ASSERT_EQ(registered, live) << "frame " << f << ": registry against live enemies";
        ASSERT_EQ(PoolSizes(), pools) << "frame " << f << ": a pool grew in the battle";
    }
    EXPECT_GT(battleFrames, 60 * 60) << "the bot reached the battle and played it";
    EXPECT_EQ(app.Finish(), 0);
}

// The shipped content with every enemy hitting `times` as hard: runs of a few seconds.
std::string HardContent(const fs::path& folder, int times) {
    const fs::path copy = folder / "content";
    fs::copy(ContentFolder(), copy, fs::copy_options::recursive);
    const std::regex damage("\"damage\": (\\d+)");
    for (const auto& entry : fs::directory_iterator(copy / "enemies")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string edited;
        const std::string source = text.str();
        auto last = source.cbegin();
        for (std::sregex_iterator it(source.begin(), source.end(), damage), end; it != end; ++it) {
            edited.append(last, (*it)[0].first);
            edited += "\"damage\": " + std::to_string(std::stoi((*it)[1]) * times);
            last = (*it)[0].second;
        }
        edited.append(last, source.cend());
        std::ofstream(entry.path(), std::ios::trunc) << edited;
    }
    return copy.string();
}

TEST(RunBotTest, ThreeRunsBankInTheSaveAndSpendInTheLobbyBetweenThem) {
    const fs::path folder = Folder("gunwake-runs");
    // Short runs keep the test quick; the lobby between them is the one that ships.
    setenv("GUNWAKE_CONTENT_DIR", HardContent(folder, 10).c_str(), 1);
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 4;
    options.runs = 3;
    options.dataDir = folder.string();
    NullRenderer renderer;
    std::ostringstream out, err;
    App app(options, renderer, nullptr, out, err);
    ASSERT_TRUE(app.Start()) << err.str();
    std::vector<nlohmann::json> lines;
    size_t read = 0;
    const auto checkNewLine = [&] {
        const std::string text = out.str();
        const size_t end = text.find('\n', read);
        if (end == std::string::npos) {
            return;
        }
        const nlohmann::json line = nlohmann::json::parse(text.substr(read, end - read));
        read = end + 1;
        // The line is printed back in the lobby, before a coin of it is spent.
        const SaveReadResult save = SaveManager::ReadFile((folder / "dat.sm").string());
        ASSERT_EQ(save.status, SaveReadResult::Status::Loaded) << save.error;
        EXPECT_EQ(line["bank"].get<int>(), save.data.money) << line.dump();
        EXPECT_EQ(line["talentLevels"].get<std::vector<int32_t>>(), save.data.talentLevel)
            << "no battle changes the talents: " << line.dump();
        EXPECT_EQ(line["gunLevels"].get<std::vector<int32_t>>(), save.data.gunLevel);
        EXPECT_EQ(line["run"].get<int>(), static_cast<int>(lines.size()) + 1);
        lines.push_back(line);
    };
    while (app.Tick()) {
        checkNewLine();
    }
    checkNewLine();
    EXPECT_EQ(app.Finish(), 0);
    ASSERT_EQ(lines.size(), 3u) << out.str();

    const auto levels = [](const nlohmann::json& line) {
        int sum = 0;
        for (const char* key : {"talentLevels", "gunLevels"}) {
            for (int level : line[key].get<std::vector<int>>()) {
                sum += level;
            }
        }
        return sum;
    };
    bool spent = false;
    for (size_t k = 1; k < lines.size(); ++k) {
        const int bought = levels(lines[k]) - levels(lines[k - 1]);
        EXPECT_GE(bought, 0) << "the bot never refunds";
        const int bankBefore = lines[k - 1]["bank"].get<int>();
        const int bankAfter = lines[k]["bank"].get<int>() - lines[k]["money"].get<int>();
        EXPECT_LE(bankAfter, bankBefore) << "the lobby can only take money";
        EXPECT_EQ(bought > 0, bankAfter < bankBefore)
            << "levels are bought exactly when the bank pays: " << lines[k].dump();
        spent = spent || bought > 0;
    }
    EXPECT_TRUE(spent) << "three runs earn enough for at least one purchase";
    unsetenv("GUNWAKE_CONTENT_DIR");
    Storage::SetDataFolder("");
    fs::remove_all(folder);
}

// Runs in one process load the lobby and the battle again and again: whatever a run makes
// and does not take down again (objects, components, sequences, physics volumes, Bullet's
// collision objects, shapes, sounds) shows as a count that differs from the first run's.
TEST(RunBotTest, RunsInOneProcessLeaveNothingBehind) {
    const fs::path folder = Folder("gunwake-soak");
    setenv("GUNWAKE_CONTENT_DIR", HardContent(folder, 10).c_str(), 1);
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 9;
    options.runs = 4;
    options.dataDir = folder.string();
    NullRenderer renderer;
    std::ostringstream out, err;
    {
        App app(options, renderer, nullptr, out, err);
        ASSERT_TRUE(app.Start()) << err.str();
        while (app.Tick()) {
        }
        EXPECT_EQ(app.Finish(), 0);
    }
    std::vector<nlohmann::json> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 4u) << out.str();
    // Memory is in the soak's table; it settles over runs rather than staying exactly equal.
    // The events' entries are dropped in batches: bounded, not equal.
    const auto counts = [](const nlohmann::json& sample) {
        nlohmann::json c = sample;
        for (const char* noisy : {"residentKiB", "heapKiB", "voices", "listeners"}) {
            c.erase(noisy);
        }
        return c;
    };
    for (const char* moment : {"lobby", "battle"}) {
        const nlohmann::json first = counts(lines[0][moment]);
        EXPECT_GT(first["objects"].get<int>(), 0) << moment;
        EXPECT_EQ(first["warnings"].get<int>(), 0) << err.str();
        EXPECT_EQ(first["errors"].get<int>(), 0) << err.str();
        for (size_t run = 1; run < lines.size(); ++run) {
            EXPECT_EQ(counts(lines[run][moment]), first) << moment << " of run " << run + 1;
        }
    }
    EXPECT_GT(lines[0]["battle"]["volumes"].get<int>(), 0) << "the battle's physics is counted";
    EXPECT_EQ(err.str(), "");
    unsetenv("GUNWAKE_CONTENT_DIR");
    Storage::SetDataFolder("");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace gw
