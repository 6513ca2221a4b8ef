/*
 * Checks the ability files from both sides: the shipped ones load and agree with the registry, and
 * damaged ones are refused with an error that names the file or field. The damaged versions are
 * made from the shipped text by replacing one piece at a time, so each case differs from valid
 * content only in what it tests. Single files go straight to ParseBuffContent, while rules that
 * span files, such as a missing file or a shared icon, go through LoadAbilitiesContent on a
 * scratch copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "UniqueTempFolder.h"
#include "abilities/AbilityRegistry.h"
#include "abilities/ArmorBuff.h"
#include "abilities/BuffContent.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/content/Content.h"

namespace gw {
namespace {

// A file that cannot be opened comes back as an empty string; the search in Replaced then reports
// it.
std::string ReadShipped(const std::string& name) {
    std::ifstream in(ContentPath(AbilityFileName(name)));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first match only. A missing match is reported as a test failure, because otherwise a
// reworded content file would leave the text unchanged and the case would no longer test its
// damage.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the shipped file no longer holds " << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(AbilityContent, ShippedContentReadsForEveryAbility) {
    const AbilitiesContent& content = abilitytest::Shipped();
    ASSERT_EQ(content.abilities.size(), AbilityList().size());
    for (const AbilityDef& def : AbilityList()) {
        const BuffContent* c = content.Find(def.name);
        ASSERT_NE(c, nullptr) << def.name;
        EXPECT_EQ(c->buffType, def.kind) << def.name;
        EXPECT_FALSE(c->title.empty()) << def.name;
        EXPECT_FALSE(c->icon.glyph.empty()) << def.name;
    }
    // The tables the battle reads are the content's, not only the shipped defaults.
    ArmorBuff armor;
    // Reads the table from the parsed file into a bare ArmorBuff, with no runtime around it. The
    // four numbers expected below are also the text that armor cases in the next test search for,
    // so changing them in armor.json means updating both tests.
    armor.ReadContent(content.Find("armor")->file.Root());
    EXPECT_EQ(armor.recievedDamageModificator, (std::array<int32_t, 4>{8, 16, 24, 32}));
}

// Each row names an ability, the exact shipped text to replace, its replacement and a part of the
// expected error. The match is literal, spaces included. In the pistol-atk row, four texts are put
// in front of those already there, which takes the list past its limit of four.
TEST(AbilityContent, BadContentIsRejectedNamingFileAndField) {
    const struct {
        const char* ability;
        const char* from;
        const char* to;
        const char* expected;  // part of the error
    } cases[] = {
        {"armor", "[8, 16, 24, 32]", "[8, 16, 24]",
         "abilities/armor.json: levels.recievedDamageModificator: expected four values"},
        {"armor", "[8, 16, 24, 32]", "[8, 16, 240, 32]", "levels.recievedDamageModificator"},
        {"armor", "\"recievedDamageModificator\"", "\"receivedDamage\"",
         "levels.recievedDamageModificator: missing"},
        {"armor", "\"kind\": \"Passive\"", "\"kind\": \"Active\"", "abilities/armor.json: kind"},
        {"armor", "\"kind\": \"Passive\"", "\"kind\": \"Stat\"", "kind: expected Active"},
        {"armor", "\"title\": \"Armor\",", "", "abilities/armor.json: title: missing"},
        {"armor", "\"#4F6D8F\"", "\"blue\"", "icon.background"},
        {"damage", "\"glyph\": \"⚔\"", "\"glyph\": \"\"", "icon.glyph"},
        {"recovery", "[1.01, 1.02, 1.03, 1.05]", "[1.01, 1.02, 1.03, 0.5]", "levels.restoresHp"},
        {"recovery", "\"cooldown\": 5", "\"cooldown\": 0", "abilities/recovery.json: cooldown"},
        {"shield", "\"delayRegenerate\": 5", "\"delayRegenerate\": -1", "levels.delayRegenerate"},
        {"money", "\"maxMoney\": 90", "\"maxMoney\": 30", "levels.maxMoney"},
        {"pistol-atk", "\"descriptions\": [", "\"descriptions\": [\"a\", \"b\", \"c\", \"d\",",
         "descriptions: expected one to four texts"},
        {"crossbow-ammo", "[1, 2, 3, 4]", "[1, 2, 3, 5]", "levels.ammo"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.ability << ": " << k.to);
        const AbilityDef* def = FindAbility(k.ability);
        ASSERT_NE(def, nullptr);
        const std::string text = Replaced(ReadShipped(k.ability), k.from, k.to);
        BuffContent out;
        std::string error;
        // The registry's definition goes in beside the text, which is how a file whose kind is
        // valid in itself, but not the one registered for that ability, can be refused.
        EXPECT_FALSE(ParseBuffContent(text, AbilityFileName(k.ability), *def, out, error));
        EXPECT_NE(error.find(k.expected), std::string::npos) << error;
    }
}

// Starts from a full copy that loads, then breaks one thing at a time, so each refusal can be put
// down to the latest change.
TEST(AbilityContent, AMissingFileOrASharedIconStopsTheLoad) {
    namespace fs = std::filesystem;
    const test::UniqueTempFolder scratch("gunwake-ability-content-test");
    const fs::path& folder = scratch.Path();
    fs::create_directories(folder / "abilities");
    for (const AbilityDef& def : AbilityList()) {
        fs::copy_file(ContentPath(AbilityFileName(def.name)), folder / AbilityFileName(def.name));
    }
    AbilitiesContent content;
    std::string error;
    EXPECT_TRUE(LoadAbilitiesContent(folder.string(), content, error)) << error;

    // The sandglass drawn like the armor: two cards a player could not tell apart.
    std::ofstream(folder / "abilities/sandglass.json")
        << Replaced(Replaced(ReadShipped("sandglass"), "\"glyph\": \"⟳\"", "\"glyph\": \"♜\""),
                    "\"#2E86C8\"", "\"#4F6D8F\"");
    // The temporary stream above closed at the end of its statement, so the edited file is fully
    // written before this load reads it.
    EXPECT_FALSE(LoadAbilitiesContent(folder.string(), content, error));
    EXPECT_NE(error.find("abilities/sandglass.json: icon"), std::string::npos) << error;

    // The good sandglass file goes back first; otherwise the shared icon could still be what stops
    // the next load, not the missing shield file.
    fs::copy_file(ContentPath(AbilityFileName("sandglass")), folder / "abilities/sandglass.json",
                  fs::copy_options::overwrite_existing);
    fs::remove(folder / "abilities/shield.json");
    EXPECT_FALSE(LoadAbilitiesContent(folder.string(), content, error));
    EXPECT_NE(error.find("abilities/shield.json: missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace gw
