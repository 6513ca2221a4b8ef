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

struct Outcome {
    int parseExit;
    int exit;
    std::string out, err;
};

class SaveCommandTest : public ::testing::Test {
  protected:
    SaveCommandTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gw-savecmd-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~SaveCommandTest() override {
        std::filesystem::remove_all(dir);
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
    const std::string good =
        R"({"money": 1000000, "talentMoneySpent": 40, "selectedGun": 2,
            "talentLevel": [1, 2, 3, 0, 0, 0, 0, 0, 0, 5], "gunLevel": [51, 2, 1]})";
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
    expected.gunLevel = {51, 2, 1};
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
    const Outcome fresh = Run({"--data-dir", dir, "save", "show"});
    EXPECT_EQ(fresh.exit, 0);
    EXPECT_EQ(fresh.out, SaveDataToJson(SaveData{}));
    EXPECT_NE(fresh.err.find("no save file yet"), std::string::npos);

    EXPECT_EQ(Run({"save", "show", dir + "/typo.sm"}).exit, 1);

    std::vector<uint8_t> bytes = EncodeSaveData(SaveData{});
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

    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        std::string input;
        const char* message;
    };
    const Case cases[] = {
        {"", "not JSON"},
        {"[1, 2]", "expected a JSON object"},
        {with("\"money\": 1000000, ", ""), "missing field 'money'"},
        {with("\"money\": 1000000", "\"money\": 2147483648"),
         "field 'money' is 2147483648, expected a whole number from -2147483648 to 2147483647"},
        {with("\"money\": 1000000", "\"money\": \"lots\""), "field 'money' is \"lots\""},
        {with("\"talentMoneySpent\": 40", "\"talentMoneySpent\": 4.5"),
         "field 'talentMoneySpent' is 4.5"},
        {with("\"selectedGun\": 2", "\"selectedGun\": 3"),
         "field 'selectedGun' is 3, expected a whole number from 0 to 2"},
        {with("1, 2, 3, 0", "1, 2, -3, 0"),
         "field 'talentLevel[2]' is -3, expected a whole number of 0 or more"},
        {with(", 5]", "]"), "field 'talentLevel' is [1,2,3,0,0,0,0,0,0], expected an array of 10"},
        {with("[51, 2, 1]", "[52, 2, 1]"),
         "field 'gunLevel[0]' is 52, expected a whole number from 1 to 51"},
        {with("[51, 2, 1]", "[51, 0, 1]"), "field 'gunLevel[1]' is 0"},
        {with("[51, 2, 1]", "7"), "field 'gunLevel' is 7, expected an array of 3 entries"},
        {with("\"money\"", "\"mony\": 1, \"money\""), "unknown field 'mony'"},
    };
    for (const Case& c : cases) {
        const Outcome o = Run({"save", "write", file}, c.input);
        EXPECT_EQ(o.exit, 2) << c.input;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.input << "\n" << o.err;
        EXPECT_EQ(Bytes(file), before) << "a good file is never replaced by bad input";
    }
    EXPECT_EQ(Run({"save", "write"}).parseExit, 2) << "write needs a FILE";
    EXPECT_EQ(Run({"save"}).parseExit, 2) << "save needs show or write";
}

}  // namespace
}  // namespace gw
