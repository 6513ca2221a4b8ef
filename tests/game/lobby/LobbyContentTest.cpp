/*
 * Loads the shipped lobby tables and copies of them with one deliberate mistake, and checks both
 * the accepted values and the wording of each refusal. The broken copies come from a text
 * replacement written to a temporary folder, which the ordinary loaders then read. The loaded
 * tables also set the top levels that a save record is checked against and repaired to, and the
 * per-level gun bonuses are tested against the armory's top level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "UniqueTempFolder.h"
#include "core/SaveData.h"
#include "lobby/LobbyContent.h"
#include "platform/content/Content.h"
#include "scenes/GameContent.h"

namespace gw {
namespace {

// A file that can't be opened gives an empty string, which Edited then reports as a failed search.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the shipped lobby file with one piece of text replaced.
std::string Edited(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(ContentPath("lobby/" + file));
    const size_t at = text.find(from);
    // A changed content file can lose the searched text; this fails the test by name, and the
    // guard below keeps replace from throwing on npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    // One folder serves all calls, so a later edit of the same file overwrites the earlier copy;
    // each edit starts again from the shipped text and never piles up.
    static const test::UniqueTempFolder folder("gunwake-lobby-content");
    // The original file name is kept because the loader's error is expected to contain it.
    const auto path = folder.Path() / file;
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // loader opens the path.
    std::ofstream(path) << text;
    return path.string();
}

TEST(LobbyContentTest, TheShippedTablesLoadAndOwnTheSavesTopLevels) {
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadGameContent(ContentFolder(), content, error)) << error;
    const LobbyContent& lobby = content.lobby;
    EXPECT_EQ(lobby.armory.maxLevel, 51);
    EXPECT_EQ(lobby.armory.cards[1].baseBuff, content.weapons.guns[1].armoryBaseBuff)
        << "a card's bonus per level is its gun file's";
    const SaveLimits limits = SaveLimitsOf(lobby.armory, lobby.talents);
    EXPECT_EQ(limits.topGunLevel, 51);
    EXPECT_EQ(limits.topTalentLevel, std::vector<int32_t>(10, 5));

    // A talent with three levels has a top of three: the record is held to its table.
    TalentsContent shorter = lobby.talents;
    // With three values the top for talent 4 drops to 3, while talent 0 keeps 5. The same stored
    // level 5 is therefore too high for one and allowed for the other.
    shorter.cards[4].values = {3, 6, 9};
    const SaveLimits cut = SaveLimitsOf(lobby.armory, shorter);
    SaveData record;
    record.talentLevel[4] = 5;
    record.talentLevel[0] = 5;
    // The problem has to be read before the repair, which changes the record in place: one entry
    // is reported, 5 becomes 3, and the valid 5 stays.
    EXPECT_NE(SaveDataProblem(record, cut).find("talentLevel[4]"), std::string::npos);
    EXPECT_EQ(RepairSaveData(record, cut).size(), 1u);
    EXPECT_EQ(record.talentLevel[4], 3);
    EXPECT_EQ(record.talentLevel[0], 5);
}

TEST(LobbyContentTest, ABrokenTableNamesTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    };
    // Each row breaks a single rule, and its message holds the field path the error must contain.
    // For example, 1, 3, 2 falls at the third level, and two prices can't cover five levels.
    const Case cases[] = {
        {"armory.json", "\"maxLevel\": 51", "\"maxLevel\": 1", "maxLevel: expected"},
        {"armory.json", "\"weapon\": \"Shotguns\"", "\"weapon\": \"Rifles\"",
         "cards[1].weapon: expected \"Shotguns\""},
        {"armory.json", "\"unlockCost\": 1500", "\"unlockCost\": 0", "cards[1].unlockCost"},
        {"armory.json", "[\"% damage\", \"% fire rate\", \" pellets\"]", "[\"% damage\"]",
         "cards[1].descriptionBonus: expected at least three stat lines"},
        {"talents.json", "\"talent\": \"Armor\"", "\"talent\": \"Shield\"",
         "cards[1].talent: expected \"Armor\""},
        {"talents.json",
         "\"values\": [25, 50, 75, 100, 150], \"cost\": [100, 250, 500, 1000, 2000]",
         "\"values\": [25, 50, 75, 100, 150], \"cost\": [100, 250]",
         "cards[2].cost: expected a price for each of the 5 levels"},
        {"talents.json", "\"values\": [1, 2, 3, 4, 5]", "\"values\": [1, 3, 2, 4, 5]",
         "cards[3].values: expected values that never fall"},
        {"talents.json", "Restores +{0}HP/4sec", "Restores +HP/4sec",
         "cards[3].description: expected a text with {0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string path = Edited(c.file, c.from, c.to);
        std::string error;
        bool loaded = false;
        // Wrapped in a string so that the text is compared, not the two pointers.
        if (std::string(c.file) == "armory.json") {
            ArmoryContent armory;
            loaded = LoadArmoryContent(path, armory, error);
        } else {
            TalentsContent talents;
            loaded = LoadTalentsContent(path, talents, error);
        }
        EXPECT_FALSE(loaded);
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(LobbyContentTest, AnIntervalBonusMustLeaveAPositiveIntervalAtTheTop) {
    ArmoryContent armory;
    std::string error;
    ASSERT_TRUE(LoadArmoryContent(ContentPath("lobby/armory.json"), armory, error)) << error;
    EXPECT_TRUE(JoinGunBonuses(armory, {{{5, 1, 4}, {5, 1, 8}, {5, 1, 6}}}, error)) << error;
    // A gun at level 51 has 50 upgrades above level 1, so 2 % each takes off the full 100 % and
    // leaves no interval, while 1 % each takes off 50 %.
    EXPECT_FALSE(JoinGunBonuses(armory, {{{5, 2, 4}, {5, 1, 8}, {5, 1, 6}}}, error));
    EXPECT_NE(error.find("fire-interval bonus below 100 % at the top level 51"), std::string::npos)
        << error;
    // Two bonuses for the first gun don't match its three stat lines.
    EXPECT_FALSE(JoinGunBonuses(armory, {{{5, 1}, {5, 1, 8}, {5, 1, 6}}}, error));
    EXPECT_NE(error.find("a bonus per stat line"), std::string::npos) << error;
}

}  // namespace
}  // namespace gw
