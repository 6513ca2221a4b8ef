/*
 * Runs the `save show` and `save write` commands in-process, from argument list to exit code, on
 * files in a temporary folder made for each test. Run() parses the arguments, feeds a string in as
 * standard input and collects both output streams, so a test can hand what `show` printed straight
 * back to `write`. The results are compared with those of the save code called directly
 * (EncodeSaveData, SaveDataToJson, SaveManager), so the command, the file bytes and the game's
 * loader have to agree on one record.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/AppOptions.h"
#include "app/SaveCommand.h"
#include "core/SaveFormat.h"
#include "core/SaveManager.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

// Keeps two stages apart: parseExit is the parser's code, exit the command's. An exit of -1 means
// the arguments were refused and the command did not run, so a test that expects exit 2 also
// proves that parsing passed.
struct Outcome {
    int parseExit;
    int exit;
    std::string out, err;
};

class SaveCommandTest : public ::testing::Test {
  protected:
    SaveCommandTest() {
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable string; dir
        // takes a copy before that string goes away.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gw-savecmd-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~SaveCommandTest() override {
        std::filesystem::remove_all(dir);
        // The data folder is set through a static call and would outlive the fixture, leaving a
        // later test in the same process with a folder just deleted.
        Storage::SetDataFolder("");
    }

    Outcome Run(std::vector<std::string> args, const std::string& input = "") {
        AppOptions options;
        std::ostringstream out, err;
        const ParseOutcome parsed = ParseAppOptions(args, options, out, err);
        if (!parsed.run) {
            return {parsed.exitCode, -1, out.str(), err.str()};
        }
        std::istringstream in(input);
        const int code = RunSaveCommand(options, in, out, err);
        return {0, code, out.str(), err.str()};
    }

    std::vector<uint8_t> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string dir;
    // A valid record that touches its upper limits: gun level 51, talent level 5, gun index 2. The
    // bad-input cases replace pieces of this exact text, so a change to its spacing or numbers can
    // break their searches.
    const std::string good =
        R"({"money": 1000000, "talentMoneySpent": 40, "selectedGun": 2,
            "talentLevel": [1, 2, 3, 0, 0, 0, 0, 0, 0, 5], "gunLevel": [51, 2, 3]})";
};

TEST_F(SaveCommandTest, WriteThenShowRoundTripsThroughTheSaveFile) {
    const std::string file = dir + "/dat.sm";
    const Outcome written = Run({"save", "write", file}, good);
    ASSERT_EQ(written.exit, 0) << written.err;
    SaveData expected;
    expected.money = 1000000;
    expected.talentMoneySpent = 40;
    expected.selectedGun = 2;
    expected.talentLevel = {1, 2, 3, 0, 0, 0, 0, 0, 0, 5};
    expected.gunLevel = {51, 2, 3};
    EXPECT_EQ(Bytes(file), EncodeSaveData(expected));

    // The default path is dat.sm in the data folder, given before or after the command.
    for (const auto& args : {std::vector<std::string>{"--data-dir", dir, "save", "show"},
                             std::vector<std::string>{"save", "show", "--data-dir", dir}}) {
        const Outcome shown = Run(args);
        ASSERT_EQ(shown.exit, 0) << shown.err;
        EXPECT_EQ(shown.out, SaveDataToJson(expected));
        std::string error;
        EXPECT_EQ(SaveDataFromJson(shown.out, &error), expected) << error;
    }
}

TEST_F(SaveCommandTest, ShowReportsMissingAndDamagedFiles) {
    // No save in the default place is a normal start: exit 0, the default record on the output and
    // the remark on the error stream, so the output is still plain JSON. A file named by the user
    // has to exist, hence exit 1 for typo.sm.
    const Outcome fresh = Run({"--data-dir", dir, "save", "show"});
    EXPECT_EQ(fresh.exit, 0);
    EXPECT_EQ(fresh.out, SaveDataToJson(SaveData{}));
    EXPECT_NE(fresh.err.find("no save file yet"), std::string::npos);

    EXPECT_EQ(Run({"save", "show", dir + "/typo.sm"}).exit, 1);

    std::vector<uint8_t> bytes = EncodeSaveData(SaveData{});
    // The 100 bytes kept have offsets 0 to 99, so an error at byte 99 points to the last one
    // present.
    bytes.resize(100);
    std::ofstream(dir + "/cut.sm", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), 100);
    const Outcome damaged = Run({"save", "show", dir + "/cut.sm"});
    EXPECT_EQ(damaged.exit, 1);
    EXPECT_NE(damaged.err.find("is damaged (at byte 99: file ends inside member count)"),
              std::string::npos)
        << damaged.err;
    EXPECT_TRUE(damaged.out.empty());
}

TEST_F(SaveCommandTest, BadInputNamesTheFieldAndNeverTouchesTheFile) {
    const std::string file = dir + "/dat.sm";
    ASSERT_EQ(Run({"save", "write", file}, good).exit, 0);
    const std::vector<uint8_t> before = Bytes(file);

    // Edits one spot, the first match, and leaves the rest of the record as it was, so the
    // command's complaint can be traced to that edit. The EXPECT flags a case whose search text is
    // no longer in `good`.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        std::string input;
        std::string message;
    };
    // Far past the limit of 64 and never closed. The expected message is about depth, so depth has
    // to be noticed before the text turns out to be incomplete.
    const std::string deep(100000, '[');
    // Several values sit one step past a limit: 2147483648 is one above the 32-bit maximum, 52 one
    // above 51. In the last case each number is within its own range and only the combination
    // fails: selectedGun 2 points to gunLevel[2], whose level 1 means locked.
    const Case cases[] = {
        // Not a record at all.
        {"", "not JSON"},
        {"1e400", "not JSON: [json.exception.out_of_range.406] number overflow"},
        {with("\"money\": 1000000", "\"money\": 1e400"), "number overflow parsing '1e400'"},
        {deep, "nests lists and objects more than 64 deep"},
        {"{\"money\": " + deep, "nests lists and objects more than 64 deep"},
        {"[1, 2]", "expected a JSON object"},
        {with("\"money\": 1000000, ", ""), "missing field 'money'"},
        {with("\"money\"", "\"mony\": 1, \"money\""), "unknown field 'mony'"},
        {with("\"money\": 1000000", "\"money\": 5, \"money\": 1000000"),
         "field 'money' is given twice"},
        {with("\"gunLevel\"", "\"selectedGun\": 0, \"gunLevel\""),
         "field 'selectedGun' is given twice"},
        // Not whole 32-bit numbers.
        {with("\"money\": 1000000", "\"money\": 2147483648"),
         "field 'money' is 2147483648, expected a whole number from -2147483648 to 2147483647"},
        {with("\"money\": 1000000", "\"money\": 99999999999999999999"), "field 'money' is 1e+20"},
        {with("\"money\": 1000000", "\"money\": \"lots\""), "field 'money' is \"lots\""},
        // A long text is shown cut short, never through the middle of a character: "ȿ"
        // is two bytes, and the cut would fall between the two of the first one.
        {with("\"money\": 1000000", "\"money\": \"" + std::string(36, 'a') + "ȿȿȿ\""),
         "field 'money' is \"" + std::string(36, 'a') + "...\""},
        {with("\"money\": 1000000", "\"money\": [" + std::string(200, '1') + "]"),
         "field 'money' is an array of 1 entry"},
        {with("\"talentMoneySpent\": 40", "\"talentMoneySpent\": 4.5"),
         "field 'talentMoneySpent' is 4.5"},
        // Arrays of the wrong length.
        {with(", 5]", "]"),
         "field 'talentLevel' is an array of 9 entries, expected an array of 10 entries"},
        {with(", 5]", ", 5, 0]"), "field 'talentLevel' is an array of 11 entries"},
        {with("[51, 2, 3]", "[51, 2, 3, 2]"), "field 'gunLevel' is an array of 4 entries"},
        {with("[51, 2, 3]", "7"), "field 'gunLevel' is 7, expected an array of 3 entries"},
        // Numbers the game does not accept.
        {with("\"money\": 1000000", "\"money\": -1"),
         "field 'money' is -1, expected a whole number from 0 to 2147483647"},
        {with("\"talentMoneySpent\": 40", "\"talentMoneySpent\": -40"),
         "field 'talentMoneySpent' is -40, expected a whole number from 0 to 2147483647"},
        {with("\"selectedGun\": 2", "\"selectedGun\": 3"),
         "field 'selectedGun' is 3, expected a whole number from 0 to 2"},
        {with("\"selectedGun\": 2", "\"selectedGun\": -1"), "field 'selectedGun' is -1"},
        {with("1, 2, 3, 0", "1, 2, -3, 0"),
         "field 'talentLevel[2]' is -3, expected a whole number from 0 to 5"},
        {with(", 5]", ", 6]"), "field 'talentLevel[9]' is 6, expected a whole number from 0 to 5"},
        {with("[51, 2, 3]", "[52, 2, 3]"),
         "field 'gunLevel[0]' is 52, expected a whole number from 1 to 51"},
        {with("[51, 2, 3]", "[51, 0, 3]"), "field 'gunLevel[1]' is 0"},
        {with("[51, 2, 3]", "[1, 2, 3]"),
         "field 'gunLevel[0]' is 1, expected 2 or more: the pistol is never locked"},
        {with("[51, 2, 3]", "[51, 2, 1]"),
         "field 'selectedGun' is 2, expected an unlocked gun, but gunLevel[2] is 1 (locked)"},
    };
    for (const Case& c : cases) {
        // The whole loop writes to the same target, so `before` stays the right answer only while
        // each refused write leaves the file alone.
        const Outcome o = Run({"save", "write", file}, c.input);
        EXPECT_EQ(o.exit, 2) << c.input.substr(0, 200);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.input.substr(0, 200) << "\n"
                                                            << o.err;
        EXPECT_LT(o.err.size(), 400u) << "an error names the field, it does not echo the input";
        EXPECT_EQ(Bytes(file), before) << "a good file is never replaced by bad input";
    }
    EXPECT_EQ(Run({"save", "write"}).parseExit, 2) << "write needs a FILE";
    EXPECT_EQ(Run({"save"}).parseExit, 2) << "save needs show or write";
}

TEST_F(SaveCommandTest, ShowRepairsAsTheGameDoesSoItsOutputWritesBack) {
    // A file the save tool would never write, but a damaged or older one may hold.
    SaveData odd;
    // Broken in several ways at once: negative sums, 12 talents where 10 belong, 4 guns where 3
    // belong, talent levels 9 and -2 outside 0 to 5, gun level 60 above 51, and both the pistol
    // and the selected gun 1 at the locked level 1.
    odd.money = -70;
    odd.talentMoneySpent = -1;
    odd.selectedGun = 1;
    odd.talentLevel = {9, -2, 1, 1, 1, 1, 1, 1, 1, 1, 4, 4};
    odd.gunLevel = {1, 1, 60, 2};
    const std::string file = dir + "/dat.sm";
    std::string error;
    ASSERT_TRUE(SaveManager::WriteFile(file, odd, &error)) << error;

    const Outcome shown = Run({"save", "show", file});
    ASSERT_EQ(shown.exit, 0) << shown.err;
    EXPECT_NE(shown.err.find("note: money was -70"), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("the pistol was locked"), std::string::npos) << shown.err;

    // The game loads the same record the tool shows.
    Storage::SetDataFolder(dir);
    // LoadGameData takes no path and reads from the data folder, which is why the file has to be
    // called dat.sm.
    const SaveData loaded = SaveManager::LoadGameData();
    EXPECT_EQ(shown.out, SaveDataToJson(loaded));
    EXPECT_EQ(SaveDataProblem(loaded), "");

    const Outcome written = Run({"save", "write", dir + "/back.sm"}, shown.out);
    EXPECT_EQ(written.exit, 0) << written.err;
    // Showing the written copy gives the same text again, so a repaired record needs no second
    // repair.
    EXPECT_EQ(Run({"save", "show", dir + "/back.sm"}).out, shown.out);
}

}  // namespace
}  // namespace gw
