/*
 * Checks the abilities a run is started with, and how abilities are reported, by running the app
 * without a window and looking at its exit code, its output or the live battle. Most tests go
 * through RunHeadless, which plays a run to its end; the one that inspects the player drives App
 * itself, because it has to look between ticks. The starting abilities outlive an App, so both
 * paths clear them after Finish to keep one run from feeding the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "UniqueTempFolder.h"
#include "abilities/AbilityRegistry.h"
#include "abilities/Buff.h"
#include "abilities/BuffController.h"
#include "app/App.h"
#include "app/AppOptions.h"
#include "core/GlobalVar.h"
#include "platform/content/Content.h"
#include "platform/render/null/NullRenderer.h"
#include "player/Player.h"
#include "scenes/BattleAbilities.h"
#include "weapons/Gun.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Takes the options by value, so forcing headless doesn't alter the caller's copy. Output is
// captured in string streams and copied out only for the pointers given.
int RunHeadless(AppOptions options, std::string* out = nullptr, std::string* err = nullptr) {
    options.headless = true;
    NullRenderer renderer;
    std::ostringstream o;
    std::ostringstream e;
    App app(options, renderer, nullptr, o, e);
    if (app.Start()) {
        while (app.Tick()) {
        }
    }
    // Finish is called even when Start refused, since it supplies the exit code that the failure
    // tests compare with 2.
    const int code = app.Finish();
    if (out) {
        *out = o.str();
    }
    if (err) {
        *err = e.str();
    }
    SetStartingAbilities({});
    return code;
}

TEST(AbilityStart, UnknownNamesAndLevelsExitTwoNamingTheKnownAbilities) {
    // The armor rows cover a level above the range, one that isn't a number and an empty one after
    // the colon. Each expected text is only a part of the message, looked up with find.
    const struct {
        const char* flag;
        const char* expected;
    } cases[] = {
        {"laserbeam", "--ability laserbeam: no such ability; known: knives, multishot"},
        {"money", "no such ability"},  // the filler is not a card one starts with
        {"armor:5", "the level must be 1 to 4"},
        {"armor:x", "the level must be 1 to 4"},
        {"armor:", "the level must be 1 to 4"},
    };
    for (const auto& k : cases) {
        AppOptions options;
        // A valid entry goes first, so the run must also check the entries after it to fail.
        options.abilities = {"shield:2", k.flag};
        std::string err;
        EXPECT_EQ(RunHeadless(options, nullptr, &err), 2) << k.flag;
        EXPECT_NE(err.find(k.expected), std::string::npos) << err;
    }
}

TEST(AbilityStart, ABattleStartsWithTheAbilitiesTaken) {
    AppOptions options;
    options.abilities = {"shield:2", "armor", "pistol-atk:3", "damage:4"};
    options.frames = 3;
    options.seed = 4;
    const test::UniqueTempFolder folder("gunwake-ability-start");
    options.dataDir = folder.String();
    NullRenderer renderer;
    std::ostringstream out, err;
    App app(options, renderer, nullptr, out, err);
    ASSERT_TRUE(app.Start()) << err.str();
    // The player is inspected after one tick, while the battle is still running.
    ASSERT_TRUE(app.Tick());
    const Player* player = Player::instance.Get();
    ASSERT_NE(player, nullptr);
    const BuffController* controller = player->GetBuffController();
    ASSERT_NE(controller, nullptr);
    std::map<std::string, int> levels;
    for (const Buff* buff : controller->AllBuffs()) {
        // AllBuffs can also hold buffs at level 0, which were not taken; they are skipped so that
        // the comparison below sees only the taken ones.
        if (buff->level > 0) {
            levels[buff->abilityName] = buff->level;
        }
    }
    // The maps must match exactly, so an extra ability fails as well as a missing one. "armor" was
    // given without a level and counts as 1.
    EXPECT_EQ(levels, (std::map<std::string, int>{
                          {"shield", 2}, {"armor", 1}, {"pistol-atk", 3}, {"damage", 4}}));
    EXPECT_EQ(controller->passiveSlots, 3);
    EXPECT_EQ(GlobalVar::damageUpModifBuff, 40.0f);
    for (const Gun* gun : player->GetGuns()) {
        // The cast is to a reference, so a gun that isn't a Pistol throws and fails the test
        // instead of being passed over.
        EXPECT_EQ(dynamic_cast<const Pistol&>(*gun).plusDamage, 18) << "both arms upgraded";
    }
    while (app.Tick()) {
    }
    app.Finish();
    SetStartingAbilities({});
}

TEST(AbilityStart, BrokenAbilityContentStopsTheGameWithExitTwo) {
    const test::UniqueTempFolder scratch("gunwake-ability-start-content");
    const fs::path& folder = scratch.Path();
    fs::copy(ContentFolder(), folder, fs::copy_options::recursive);
    {
        std::ifstream in(folder / "abilities/hp.json");
        std::stringstream text;
        // The whole file is in memory before the same path is opened for writing, which empties
        // it.
        text << in.rdbuf();
        std::string s = text.str();
        // The searched text is 12 characters long. If it is no longer in the file, find gives npos
        // and replace throws, so the test can't go on with unbroken content.
        s.replace(s.find("[1, 2, 3, 4]"), 12, "[1, 2, 3]");
        std::ofstream(folder / "abilities/hp.json") << s;
    }
    setenv("GUNWAKE_CONTENT_DIR", folder.c_str(), 1);
    std::string err;
    EXPECT_EQ(RunHeadless(AppOptions{}, nullptr, &err), 2);
    EXPECT_NE(err.find("abilities/hp.json: levels.maxHealth: expected four values"),
              std::string::npos)
        << err;
    // The variable belongs to the whole process and would send later tests to a folder that is
    // deleted here. The checks above are EXPECTs, so a failed one still gets to this line.
    unsetenv("GUNWAKE_CONTENT_DIR");
}

// Neither autoplay nor a gun is set, so no one picks the card; the run must still exit with 0 and
// say why it stopped.
TEST(AbilityStart, AHeadlessBattleWithNobodyToTakeACardEndsAtTheMenu) {
    AppOptions options;
    options.scene = 1;
    options.seed = 3;
    options.frames = 60 * 600;  // a cap far beyond the first level-up
    const test::UniqueTempFolder folder("gunwake-ability-headless");
    options.dataDir = folder.String();
    std::string out;
    std::string err;
    ASSERT_EQ(RunHeadless(options, &out, &err), 0) << err;
    EXPECT_NE(out.find("battle waits for a level-up card after"), std::string::npos) << out;
}

TEST(AbilityStart, TheBotsLineListsItsAbilitiesWithTheirLevels) {
    AppOptions options;
    options.autoplay = true;
    options.seed = 3;
    options.frames = 60 * 150;
    options.gun = "pistol";
    std::string out;
    std::string err;
    ASSERT_EQ(RunHeadless(options, &out, &err), 0) << err;
    std::smatch m;
    // The dot doesn't match a line break, so all three fields must be on one line in this order.
    // The last group stops at the first closing brace, so it expects a flat object of names and
    // levels.
    ASSERT_TRUE(std::regex_search(out, m,
                                  std::regex("\"characterLevel\":(\\d+).*\"cardsTaken\":(\\d+),"
                                             "\"abilities\":\\{([^}]*)\\}[,}]")))
        << out;
    const int level = std::stoi(m[1]);
    const int cards = std::stoi(m[2]);
    // Characters start at level 1, so reaching level 4 means 3 cards.
    EXPECT_EQ(cards, level - 1) << "a card at every level-up";
    EXPECT_GE(cards, 2) << out;
    const std::string abilities = m[3];
    int levels = 0;
    // Each match is a name and a one-digit level: "shield":2,"armor":1 gives two matches and a sum
    // of 3. The regex is a named variable because the iterator keeps a pointer to it.
    const std::regex entry("\"([a-z-]+)\":(\\d)");
    for (auto it = std::sregex_iterator(abilities.begin(), abilities.end(), entry);
         it != std::sregex_iterator(); ++it) {
        EXPECT_NE(FindAbility((*it)[1].str()), nullptr) << (*it)[1];
        const int l = std::stoi((*it)[2]);
        EXPECT_GE(l, 1);
        EXPECT_LE(l, 4);
        levels += l;
    }
    EXPECT_GT(levels, 0) << out;
    // An upper bound and not an equality: 5 cards with one money card among them add up to 4
    // levels.
    EXPECT_LE(levels, cards) << "money cards add no level";
}

}  // namespace
}  // namespace gw
