/*
 * Loads the three guns' content files through LoadGunStats, feeds damaged copies of them to
 * ParseGunStats and checks the armory's level arithmetic. The broken cases start from the shipped
 * text, so changing a value in the content can require changing a case here. Each damaged copy
 * differs from its file in one fragment, and the error must begin with the file name and the
 * complaint listed for that case.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/content/Content.h"
#include "weapons/GunData.h"

namespace gw {
namespace {

// A file that cannot be opened yields an empty string; the broken-file test then stops when it
// looks for its fragment.
std::string ReadContent(Weapon weapon) {
    std::ifstream in(ContentPath(GunFileName(weapon)));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GunDataTest, TheThreeGunFilesLoad) {
    for (int w = 0; w < 3; ++w) {
        const auto weapon = static_cast<Weapon>(w);
        SCOPED_TRACE(GunFileName(weapon));
        GunStats stats;
        std::string error;
        ASSERT_TRUE(LoadGunStats(weapon, stats, error)) << error;
        EXPECT_EQ(stats.weapon, weapon);
        EXPECT_EQ(stats.upgrades.size(), 3u);
        EXPECT_GE(stats.armoryBaseBuff.size(), 3u);
        EXPECT_EQ(stats.projectile,
                  weapon == Weapon::Crossbows ? ProjectileKind::Arrow : ProjectileKind::Regular);
    }
    GunStats crossbow;
    std::string error;
    ASSERT_TRUE(LoadGunStats(Weapon::Crossbows, crossbow, error));
    // Entry k is the fan for k + 2 arrows: index 0 holds two angles, index 1 three. A single arrow
    // has no entry.
    for (size_t k = 0; k < crossbow.arrowFans.size(); ++k) {
        EXPECT_EQ(crossbow.arrowFans[k].size(), k + 2);
    }
}

TEST(GunDataTest, BrokenFilesNameTheFileTheFieldAndTheValue) {
    struct Case {
        Weapon weapon;
        std::string from;  // text of the real file replaced by `to`
        std::string to;
        std::string expected;  // the start of the error after the file name
    };
    // Each `from` must match the file letter for letter, spaces included. Removing the first of
    // the three upgrade names leaves two, hence "found 2"; turning the first brace into a bracket
    // leaves the closing brace without its partner, so the text is no longer JSON.
    const Case cases[] = {
        {Weapon::Pistols, "\"damage\": 12", "\"damage\": 0",
         "damage: expected a whole number from 1 to 1000000, found 0"},
        {Weapon::Pistols, "\"weapon\": \"Pistols\"", "\"weapon\": \"Shotguns\"",
         "weapon: expected \"Pistols\", found \"Shotguns\""},
        {Weapon::Pistols, "\"fireRateTime\": 0.45", "\"fireRateTime\": -1",
         "fireRateTime: expected a number from 0.01 to 60, found -1"},
        {Weapon::Pistols, "\"projectile\": \"regular\"", "\"projectile\": \"arrow\"",
         "projectile: expected \"regular\", found \"arrow\""},
        {Weapon::Pistols, "\"armoryBaseBuff\": [5, 1, 4]", "\"armoryBaseBuff\": [5, 1]",
         "armoryBaseBuff: expected at least three bonuses"},
        {Weapon::Pistols, "\"critChance\": 0.25", "\"critChance\": 1.5",
         "critChance: expected a number from 0 to 1, found 1.5"},
        {Weapon::Pistols, "\"poolSize\": 28,", "", "poolSize: missing"},
        {Weapon::Pistols, "\"body\": \"#3A3F4A\"", "\"body\": \"grey\"",
         "look.body: expected a colour"},
        {Weapon::Shotguns, "\"scatter\": 1.5", "\"scatter\": 4",
         "scatter: expected a number from 1 to 3, found 4"},
        {Weapon::Shotguns, "\"bulletsPerShot\": 6", "\"bulletsPerShot\": 6.5",
         "bulletsPerShot: expected a whole number, found 6.5"},
        {Weapon::Shotguns, "\"upgrades\": [\"ShotgunATKBuff\", ", "\"upgrades\": [",
         "upgrades: expected the names of three upgrade abilities, found 2"},
        {Weapon::Crossbows, "\"pierce\": 2", "\"pierce\": 0",
         "pierce: expected a whole number from 1 to 1000, found 0"},
        {Weapon::Crossbows, "\"three\": [-5.0, 0.0, 5.0]", "\"three\": [-5.0, 5.0]",
         "arrowFans.three: expected 3 angles, found 2"},
        {Weapon::Crossbows, "{", "[", "(file): not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = ReadContent(c.weapon);
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << "the content changed: " << c.from;
        // Only the first match in the copy held in memory is replaced.
        text.replace(at, c.from.size(), c.to);
        const std::string name = GunFileName(c.weapon);
        GunStats stats;
        std::string error;
        EXPECT_FALSE(ParseGunStats(text, name, c.weapon, stats, error));
        // A backward search from position 0 can match only at the very start, so 0 means the error
        // begins with this prefix; whatever follows it is not compared.
        EXPECT_EQ(error.rfind(name + ": " + c.expected, 0), 0u) << error;
    }
}

TEST(GunDataTest, ArmoryModifiersGrowWithTheStoredLevel) {
    const std::vector<int32_t> baseBuff{5, 1, 8};
    // Level 1 adds nothing and each further level adds baseBuff once, so level 51 gives 50 times
    // {5, 1, 8}.
    EXPECT_EQ(ArmoryGunModifs(baseBuff, 1), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(ArmoryGunModifs(baseBuff, 2), (std::vector<int32_t>{5, 1, 8}));
    EXPECT_EQ(ArmoryGunModifs(baseBuff, 51), (std::vector<int32_t>{250, 50, 400}));
}

}  // namespace
}  // namespace gw
