// The level and enemy content: the shipped level reads cleanly, and broken files are named
// with their field and value.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/enemies/EnemyTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/content/Content.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

TEST(EnemyContentTest, ShippedLevelIsAboutTenMinutesOfRisingEnemies) {
    LevelContent level;
    std::string error;
    ASSERT_TRUE(LoadLevelContent(ContentFolder(), level, error)) << error;

    // Kinds in the order they first take over, each stronger than the one before.
    std::vector<const EnemyKindContent*> order;
    // Inserting reports true only the first time a name is met, so later rows of the same kind are
    // left out. Rows A, A, B, A give the order A, B.
    std::set<std::string> seen;
    for (const LevelRegularContent& row : level.regular) {
        if (seen.insert(row.kind).second) {
            order.push_back(level.FindKind(row.kind));
        }
    }
    // Asserted first, because the loop starts at the second kind and would pass without a single
    // comparison if the list held one kind or none.
    ASSERT_GE(order.size(), 6u);
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_GT(order[i]->maxHealth, order[i - 1]->maxHealth) << order[i]->name;
    }
    // This has to stop the test on failure, since front and back below must not be called on an
    // empty list.
    ASSERT_EQ(level.bosses.size(), 3u);
    const float end = level.bosses.back().spawnTime;
    // The last boss closes the level, so its time stands for the length: 480 to 660 seconds is 8
    // to 11 minutes.
    EXPECT_GE(end, 480.0f);
    EXPECT_LE(end, 660.0f);
    EXPECT_GT(level.FindKind(level.bosses.back().kind)->maxHealth,
              level.FindKind(level.bosses.front().kind)->maxHealth);
    EXPECT_FALSE(level.ghostsTime.empty());
    EXPECT_FALSE(level.flowersTime.empty());
    EXPECT_GE(level.dragons.count, 1);
    // Each boss is compared with each mob by scale times body height, since neither value alone
    // gives the size on screen. A mob of height 1.4 at scale 1.5 stands 2.1 tall, and every boss
    // must exceed that.
    for (const EnemyKindContent& kind : level.kinds) {
        if (kind.boss) {
            for (const EnemyKindContent& mob : level.kinds) {
                if (!mob.boss) {
                    EXPECT_GT(kind.look.scale * kind.height, mob.look.scale * mob.height)
                        << kind.name << " reads larger than " << mob.name;
                }
            }
        }
    }
}

TEST(EnemyContentTest, EveryShippedShapeBuildsAModelItsClipsCanMove) {
    int shapes = 0;
    // The folder is read at run time, so a newly added shape is tested without touching this code.
    // It also means that each entry in the folder has to load as a shape.
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() + "/models")) {
        EnemyShape shape;
        std::string error;
        ASSERT_TRUE(LoadEnemyShape(entry.path().string(), shape, error)) << error;
        Runtime runtime;
        // The capture starts before the model is built and is new for each file, so any message it
        // holds belongs to this shape, from the building or from the controller.
        LogCapture log;
        GameObject& root = runtime.CreateObject("enemy");
        GameObject& rotator = runtime.CreateObject("rotator", &root.transform());
        // The look is neutral, with scale 1, a white body and a black accent. The renderer
        // returned is the one a hit tints, and a null means the shape marks no such part.
        const MeshRenderer* body = BuildEnemyModel(
            rotator, {entry.path().stem().string(), 1.0f, Color::White(), Color::Black()}, shape);
        EXPECT_NE(body, nullptr) << entry.path() << " has the part a hit tints";
        // The controller is chosen by the rig named in the shape and sits on the root, above the
        // rotator that holds the parts. A quiet log is the proof that the two fit.
        root.AddComponent<Animator>().SetController(EnemyController(shape.rig));
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0)
            << entry.path() << ": " << (log.Entries().empty() ? "" : log.Entries()[0].text);
        ++shapes;
    }
    // Guards against a folder that is empty or nearly so, where the loop above would pass with
    // little or nothing checked.
    EXPECT_GE(shapes, 13);
}

// Copies the shipped content into a scratch folder, breaks one file and loads it.
std::string BrokenLevelError(const std::string& file, const std::string& text) {
    test::ScratchFolder scratch;
    const std::filesystem::path root = scratch.Path();
    std::filesystem::copy(ContentFolder() + "/level.json", root / "level.json");
    std::filesystem::copy(ContentFolder() + "/enemies", root / "enemies");
    std::filesystem::copy(ContentFolder() + "/models", root / "models");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the loader opens the file.
    std::ofstream(root / file, std::ios::trunc) << text;
    LevelContent level;
    std::string error;
    // This must be an EXPECT, because an ASSERT can only be used in a function that returns
    // nothing.
    EXPECT_FALSE(LoadLevelContent(root.string(), level, error)) << file;
    return error;
}

TEST(EnemyContentTest, BrokenContentNamesTheFileFieldAndValue) {
    // A complete kind with a placeholder for the shape, so each row can spoil one value and leave
    // the rest valid.
    const std::string kind =
        R"({"maxHealth": 10, "speed": 2, "experience": 1, "money": 1, "damage": 1,
            "attackDistance": 1, "attackSpeed": 1,
            "body": {"radius": 0.3, "height": 1.4, "mass": 1},
            "model": {"shape": "SHAPE", "scale": 1, "colour": "#FFFFFF", "accent": "#000000",
                      "flashColour": "#FFFFFF", "deadColour": "#333333"}})";
    // The search is case-sensitive, so it finds the placeholder and not the lower-case key in
    // front of it. The 5 is the placeholder's length.
    auto withShape = [&kind](const std::string& shape) {
        std::string text = kind;
        text.replace(text.find("SHAPE"), 5, shape);
        return text;
    };
    // The values sit in the order the loader demands: boss times 50 then 100, and a spawn radius
    // of 15 inside the respawn volumes that begin at 21. The rows below break one at a time, for
    // example with a second boss at 40 or a radius of 25.
    const std::string level = R"({"regular": [{"kind": "slime", "typeSpawn": 0}],
        "bosses": [{"kind": "ogre", "spawnTime": 50}, {"kind": "demon", "spawnTime": 100}],
        "ghostsTime": [], "flowersTime": [],
        "ghosts": {"kind": "ghost", "count": 1}, "flowers": {"kind": "flower", "count": 1},
        "dragons": {"kind": "dragon", "count": 1},
        "layout": {"spawnPoints": 4, "spawnRadius": 15, "ghostPoints": 4,
                   "ghostStartRadius": 12, "ghostEndRadius": 30, "respawnInner": 21,
                   "respawnThickness": 6}})";
    // Only the first match is replaced. If the wanted text is not there, replace throws, so a
    // stale pattern fails loudly and does not test an unbroken level.
    auto levelWith = [&level](const std::string& from, const std::string& to) {
        std::string text = level;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Every string in mentions has to appear in the error, usually the file, the field with its
    // index and the bad value.
    const struct {
        const char* name;
        std::string file;
        std::string text;
        std::vector<std::string> mentions;
    } cases[] = {
        {"unknown shape",
         "enemies/slime.json",
         withShape("teapot"),
         {"slime.json", "model.shape", "teapot"}},
        {"health out of range",
         "enemies/slime.json",
         withShape("slime").replace(withShape("slime").find("10"), 2, "-4"),
         {"slime.json", "maxHealth", "-4"}},
        {"body below the sight rays",
         "enemies/slime.json",
         [&] {
             // The shape stays valid here so that the height is the only thing wrong. The 13 is
             // the length of the replaced text, key and value together.
             std::string text = withShape("slime");
             text.replace(text.find("\"height\": 1.4"), 13, "\"height\": 0.8");
             return text;
         }(),
         {"slime.json", "body.height", "0.8"}},
        {"boss times out of order",
         "level.json",
         levelWith(R"("spawnTime": 100)", R"("spawnTime": 40)"),
         {"level.json", "bosses.spawnTime[1]", "40"}},
        {"missing kind file",
         "level.json",
         levelWith(R"("kind": "slime")", R"("kind": "slyme")"),
         {"level.json", "regular[0].kind", "slyme"}},
        {"a boss used as a mob",
         "level.json",
         levelWith(R"("kind": "slime")", R"("kind": "ogre")"),
         {"level.json", "regular[0].kind", "ogre"}},
        {"spawn points inside the respawn volumes",
         "level.json",
         levelWith(R"("spawnRadius": 15)", R"("spawnRadius": 25)"),
         {"level.json", "layout.spawnRadius", "25"}},
        {"not JSON", "level.json", "{\"regular\": [", {"level.json", "not valid JSON"}},
        {"a shape of an unknown rig",
         "models/slime.json",
         R"({"rig": "octopus", "parts": [{"name": "pivot", "position": [0, 0, 0]}]})",
         {"models/slime.json", "rig", "octopus"}},
        {"a shape without a bone its clips move",
         "models/ogre.json",
         R"({"rig": "biped", "parts": [{"name": "pivot", "position": [0, 0, 0]},
             {"mesh": "sphere", "parent": "pivot", "position": [0, 1, 0],
              "scale": [1, 1, 1], "paint": "body", "main": true}]})",
         {"models/ogre.json", "parts", "armL"}},
        {"a part painted from no palette entry",
         "models/slime.json",
         R"({"rig": "blob", "parts": [{"name": "pivot", "position": [0, 0, 0]},
             {"mesh": "sphere", "parent": "pivot", "position": [0, 1, 0],
              "scale": [1, 1, 1], "paint": "skin", "main": true}]})",
         {"models/slime.json", "parts[1].paint", "skin"}},
    };
    for (const auto& c : cases) {
        const std::string error = BrokenLevelError(c.file, c.text);
        for (const std::string& part : c.mentions) {
            EXPECT_NE(error.find(part), std::string::npos)
                << c.name << ": \"" << error << "\" should mention " << part;
        }
    }
}

TEST(EnemyContentTest, BattleWithBrokenContentLogsTheErrorAndHasNoEnemies) {
    test::ScratchFolder scratch;
    // An empty array is valid JSON but not a level, so the failure comes from the content and not
    // from parsing.
    std::ofstream(scratch.Path() + "/level.json") << "[]";
    Runtime runtime;
    LogCapture log;
    BattleEnemiesSetup setup;
    setup.contentFolder = scratch.Path();
    const BattleEnemies built = BuildBattleEnemies(runtime, setup);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "level.json"));
    // The spawner must exist even when the level cannot be read, and it is checked before the next
    // line goes through it.
    ASSERT_NE(built.spawner, nullptr);
    EXPECT_TRUE(built.spawner->enemyData.regular.empty());
}

}  // namespace
}  // namespace gw
