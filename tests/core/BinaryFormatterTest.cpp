// Our save files against .NET's own BinaryFormatter (Mono), both ways: a file it writes is
// read by our decoder, and a file we write is read back by it. The helper is
// tests/core/nrbf/SaveTool.cs, built by the test build when Mono is installed.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/SaveFormat.h"
#include "core/SaveManager.h"

namespace gw {
namespace {

using test::Record;

#if defined(GW_MONO) && defined(GW_NRBF_TOOL)
constexpr bool kHaveMono = true;
constexpr const char* kMono = GW_MONO;
constexpr const char* kTool = GW_NRBF_TOOL;
#else
constexpr bool kHaveMono = false;
constexpr const char* kMono = "";
constexpr const char* kTool = "";
#endif

struct ToolRun {
    int status;
    std::string out;
};

ToolRun Tool(const std::string& args) {
    const std::string command = std::string(kMono) + " " + kTool + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return {-1, "cannot start: " + command};
    }
    std::string out;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    return {pclose(pipe), out};
}

std::string List(const std::vector<int32_t>& values) {
    std::string out;
    for (int32_t v : values) {
        if (!out.empty()) {
            out += ',';
        }
        out += std::to_string(v);
    }
    return out;
}

std::string Fields(const SaveData& d) {
    return "money=" + std::to_string(d.money) +
           ";talentMoneySpent=" + std::to_string(d.talentMoneySpent) +
           ";selectedGun=" + std::to_string(d.selectedGun) + ";talentLevel=" + List(d.talentLevel) +
           ";gunLevel=" + List(d.gunLevel);
}

class BinaryFormatterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!kHaveMono) {
            GTEST_SKIP() << "mono and mcs were not found when the tests were configured; "
                            "install them (scripts/packages.txt) to check the save file "
                            "against .NET's BinaryFormatter";
        }
    }
    test::TempDataFolder folder;
    std::string file = folder.Path() + "/probe.sm";

    const std::vector<SaveData> records = {
        SaveData{},
        Record(1000000, 250, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {51, 2, 1}),
        Record(INT32_MAX, INT32_MIN, 2, std::vector<int32_t>(10, INT32_MAX), {INT32_MIN, 1, -1}),
        Record(INT32_MIN, INT32_MAX, -1, std::vector<int32_t>(10, INT32_MIN), {0, 0, 0}),
        Record(3, 4, 0, {}, {}),                                      // empty arrays
        Record(3, 4, 0, {7}, {2, 2}),                                 // short arrays
        Record(3, 4, 0, std::vector<int32_t>(200, 9), {2, 1, 1, 1}),  // long arrays
    };
};

TEST_F(BinaryFormatterTest, OurDecoderReadsWhatBinaryFormatterWrites) {
    for (const SaveData& d : records) {
        const ToolRun run =
            Tool("write " + file + " " + std::to_string(d.money) + " " +
                 std::to_string(d.talentMoneySpent) + " " + std::to_string(d.selectedGun) + " '" +
                 List(d.talentLevel) + "' '" + List(d.gunLevel) + "'");
        ASSERT_EQ(run.status, 0) << run.out;
        const std::vector<uint8_t> bytes = test::ReadAll(file);
        const SaveDecodeResult decoded = DecodeSaveData(bytes);
        ASSERT_TRUE(decoded.data) << Fields(d) << ": " << decoded.error;
        EXPECT_EQ(*decoded.data, d);
        // Byte for byte the same stream as ours, so the game's files look like .NET's.
        EXPECT_EQ(test::Hex(bytes), test::Hex(EncodeSaveData(d))) << Fields(d);
    }
}

TEST_F(BinaryFormatterTest, BinaryFormatterReadsWhatWeWrite) {
    for (const SaveData& d : records) {
        std::string error;
        ASSERT_TRUE(SaveManager::WriteFile(file, d, &error)) << error;
        const ToolRun run = Tool("read " + file);
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out, Fields(d));
    }
}

TEST_F(BinaryFormatterTest, NullArraysFromBinaryFormatterAreFilledWithDefaults) {
    const ToolRun run = Tool("write " + file + " 5 0 1 null null");
    ASSERT_EQ(run.status, 0) << run.out;
    const SaveReadResult read = SaveManager::ReadFile(file);
    ASSERT_EQ(read.status, SaveReadResult::Status::Loaded) << read.error;
    // The default levels lock the shotgun, so the selection falls back to the pistol.
    EXPECT_EQ(read.data, Record(5, 0, 0, std::vector<int32_t>(10, 0), {2, 1, 1}));
}

}  // namespace
}  // namespace gw
