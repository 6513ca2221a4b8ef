// Our save files against .NET's own BinaryFormatter (Mono), both ways: a file it writes is
// read by our decoder, and a file we write is read back by it. The helper is
// tests/core/nrbf/SaveTool.cs, built by the test build when Mono is installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/SaveFormat.h"
#include "core/SaveManager.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

using test::Record;

#if defined(GW_MONO) && defined(GW_NRBF_TOOL)
// Both branches define the same three names, so the test bodies compile in either build. kHaveMono
// has to be checked before Tool is called: the fixture does it in SetUp, the layout test around
// its own call.
constexpr bool kHaveMono = true;
constexpr const char* kMono = GW_MONO;
constexpr const char* kTool = GW_NRBF_TOOL;
#else
constexpr bool kHaveMono = false;
constexpr const char* kMono = "";
constexpr const char* kTool = "";
#endif

// status is what pclose returns, a wait status and not a plain exit code, so only the comparison
// with 0 (a normal exit with code 0) is meaningful. It is -1 when the pipe could not be opened.
struct ToolRun {
    int status;
    std::string out;
};

// Runs the helper through the shell, so the caller must quote any argument that may be empty.
// Stderr is folded into out: a failed run then explains itself in the assertion message, but a
// stray warning would also break the tests that compare out exactly.
ToolRun Tool(const std::string& args) {
    const std::string command = std::string(kMono) + " " + kTool + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return {-1, "cannot start: " + command};
    }
    std::string out;
    char buffer[256];
    // Read until fread returns 0 before closing the pipe; closing earlier could cut the helper off
    // in the middle of its output.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    return {pclose(pipe), out};
}

// Joins with commas and no spaces, so {51, 2, 1} gives "51,2,1" and an empty vector gives an empty
// string. The same form goes to the helper as an argument and is expected back in what it prints.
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

// Must match the output of the helper's read command character for character, with no newline at
// the end, because the tests compare the two strings for equality. A change of format here needs
// the same change in the helper.
std::string Fields(const SaveData& d) {
    return "money=" + std::to_string(d.money) +
           ";talentMoneySpent=" + std::to_string(d.talentMoneySpent) +
           ";selectedGun=" + std::to_string(d.selectedGun) + ";talentLevel=" + List(d.talentLevel) +
           ";gunLevel=" + List(d.gunLevel);
}

class BinaryFormatterTest : public ::testing::Test {
  protected:
    // A skip raised in SetUp keeps the test body from running, so no test of this fixture reaches
    // Tool without Mono. The SaveLayoutTest cases don't use the fixture and run either way.
    void SetUp() override {
        if (!kHaveMono) {
            GTEST_SKIP() << "mono and mcs were not found when the tests were configured; "
                            "install them (scripts/packages.txt) to check the save file "
                            "against .NET's BinaryFormatter";
        }
    }
    test::TempDataFolder folder;
    // Built from folder, so it has to stay declared after it: members are initialised in
    // declaration order.
    std::string file = folder.Path() + "/probe.sm";

    // Defaults, ordinary values, both Int32 limits in every number, and array lengths other than
    // the usual 10 and 3. Both directions of the round trip walk the same list.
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
        // The lists are in single quotes so that an empty array still arrives as an argument of
        // its own; unquoted, it would vanish and shift the ones after it.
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
    // The bare word null asks the helper for a null array, unlike the quoted empty string that
    // stands for an empty one. The numbers are money 5, talentMoneySpent 0 and selectedGun 1; the
    // last is expected to come back as 0.
    const ToolRun run = Tool("write " + file + " 5 0 1 null null");
    ASSERT_EQ(run.status, 0) << run.out;
    const SaveReadResult read = SaveManager::ReadFile(file);
    ASSERT_EQ(read.status, SaveReadResult::Status::Loaded) << read.error;
    // The default levels lock the shotgun, so the selection falls back to the pistol.
    EXPECT_EQ(read.data, Record(5, 0, 0, std::vector<int32_t>(10, 0), {2, 1, 1}));
}

// How another writer may lay out the same record and still be read by BinaryFormatter:
// members in any order, integers of other widths, a newer minor version, members of a
// newer class, bytes after the end.
struct Layout {
    // Also decides which members exist: a name left out here is written neither as a member nor as
    // an array.
    std::vector<std::string> order = {"money", "talentMoneySpent", "selectedGun", "talentLevel",
                                      "gunLevel"};
    // Ignored for the two arrays, whose element type comes from arrayType.
    std::map<std::string, uint8_t> type;  // primitive type of a number member; 8 (Int32) else
    uint8_t arrayType = 8;                // element type of both arrays
    int32_t minor = 0;
    bool extraMembers = false;  // an Int32 "saveVersion" and a String "playerName"
    std::vector<uint8_t> trailing;
};

// Appends the primitive pieces of the stream to out. It checks nothing about their order; Build is
// responsible for a well-formed sequence.
class StreamBuilder {
  public:
    void Byte(uint8_t b) { out.push_back(b); }
    // Writes the low width bytes, least significant first: 700 in two bytes becomes BC 02. Higher
    // bytes are dropped silently, so the caller must pick a width that holds the value.
    void Number(uint64_t v, size_t width) {
        for (size_t i = 0; i < width; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    // Going through uint32_t keeps the two's complement pattern, so -1 is written as FF FF FF FF.
    void Int(int32_t v) { Number(static_cast<uint32_t>(v), 4); }
    void String(const std::string& s) {
        // The length prefix holds 7 bits per byte, so a single byte is right only below 128; a
        // longer name would need a multi-byte prefix.
        Byte(static_cast<uint8_t>(s.size()));  // every name here is shorter than 128
        out.insert(out.end(), s.begin(), s.end());
    }
    void Value(int64_t v, uint8_t type) {
        // Byte widths keyed by the format's primitive type codes: Byte, Int16, Int32, Int64, then
        // SByte, UInt16, UInt32, UInt64. Another code makes at() throw and fails the test.
        const std::map<uint8_t, size_t> widths = {{2, 1},  {7, 2},  {8, 4},  {9, 8},
                                                  {10, 1}, {14, 2}, {15, 4}, {16, 8}};
        Number(static_cast<uint64_t>(v), widths.at(type));
    }
    std::vector<uint8_t> out;
};

// Writes header, library, class description, member values, the arrays and the end record, in that
// order. Object ids tie the parts together: the header names 1 as the root, which the class record
// carries, and the library is 2, which the class record refers to.
std::vector<uint8_t> Build(const SaveData& d, const Layout& layout) {
    StreamBuilder w;
    w.Byte(0);
    w.Int(1);
    w.Int(-1);
    w.Int(1);
    w.Int(layout.minor);
    w.Byte(12);
    w.Int(2);
    w.String(std::string(kSaveLibraryName));
    std::vector<std::string> members = layout.order;
    // One unknown member goes before the known ones and one after, so a reader has to skip both a
    // number and a string to stay in step.
    if (layout.extraMembers) {
        members.insert(members.begin(), "saveVersion");
        members.push_back("playerName");
    }
    auto isArray = [](const std::string& m) { return m == "talentLevel" || m == "gunLevel"; };
    auto typeOf = [&](const std::string& m) {
        const auto it = layout.type.find(m);
        return isArray(m) ? layout.arrayType : it == layout.type.end() ? uint8_t{8} : it->second;
    };
    w.Byte(5);
    w.Int(1);
    w.String("SaveData");
    w.Int(static_cast<int32_t>(members.size()));
    for (const std::string& m : members) {
        w.String(m);
    }
    for (const std::string& m : members) {
        w.Byte(m == "playerName" ? 1 : isArray(m) ? 7 : 0);  // String, PrimitiveArray, Primitive
    }
    // The extra type information follows as a second pass, after the kind bytes of all members. A
    // String has none, so writing a byte for playerName would shift everything behind it.
    for (const std::string& m : members) {
        if (m != "playerName") {
            w.Byte(typeOf(m));
        }
    }
    w.Int(2);
    const std::map<std::string, int64_t> numbers = {{"money", d.money},
                                                    {"talentMoneySpent", d.talentMoneySpent},
                                                    {"selectedGun", d.selectedGun},
                                                    {"saveVersion", 3}};
    // Arrays are only referenced inside the class record; their contents wait here until it is
    // complete. The pointers lead into d, which outlives the call.
    std::vector<std::pair<int32_t, const std::vector<int32_t>*>> arrays;
    // 1 and 2 are taken by the record and the library. Ids are handed out in member order: with
    // the default order and the extra members, talentLevel gets 3, gunLevel 4 and playerName 5.
    int32_t nextId = 3;
    for (const std::string& m : members) {
        if (m == "playerName") {
            w.Byte(6);  // the string inline, as BinaryFormatter writes a string's first use
            w.Int(nextId++);
            w.String("Ana");
        } else if (isArray(m)) {
            w.Byte(9);
            arrays.emplace_back(nextId, m == "talentLevel" ? &d.talentLevel : &d.gunLevel);
            w.Int(nextId++);
        } else {
            w.Value(numbers.at(m), typeOf(m));
        }
    }
    for (const auto& [id, values] : arrays) {
        w.Byte(15);
        w.Int(id);
        w.Int(static_cast<int32_t>(values->size()));
        w.Byte(layout.arrayType);
        for (int32_t v : *values) {
            w.Value(v, layout.arrayType);
        }
    }
    w.Byte(11);
    w.out.insert(w.out.end(), layout.trailing.begin(), layout.trailing.end());
    return w.out;
}

// Ending each line with a newline keeps a searched note from matching across the seam of two
// neighbouring repairs.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return out;
}

// Each layout is first shown to BinaryFormatter itself (when Mono is here), so the test
// proves the file is one .NET reads as the same record, then to our reader.
TEST(SaveLayoutTest, WhatBinaryFormatterReadsTheGameReadsWithANote) {
    // The values suit the narrow layouts: 700 fits an Int16 and 1 fits a Byte, while money stays
    // in types of 32 bits or more. The second gun's level 2 lets selectedGun 1 survive loading,
    // where the level 1 of the null-array test sends it back to 0.
    const SaveData d = Record(123456, 700, 1, {1, 2, 3, 4, 5, 0, 1, 2, 3, 4}, {9, 2, 1});
    Layout reversed;
    reversed.order = {"gunLevel", "talentLevel", "selectedGun", "talentMoneySpent", "money"};
    Layout widths;
    widths.type = {{"money", 9}, {"talentMoneySpent", 7}, {"selectedGun", 2}};
    Layout unsignedWidths;
    unsignedWidths.type = {{"money", 15}, {"talentMoneySpent", 14}, {"selectedGun", 10}};
    Layout wideArrays;
    wideArrays.arrayType = 9;
    Layout minor;
    minor.minor = 1;
    Layout trailing;
    // Contains 0x0B, the end record's own code, so the reader must stop at the first one to count
    // 4 bytes after it.
    trailing.trailing = {0x00, 0x0B, 0xFF, 'x'};
    Layout extra;
    extra.extraMembers = true;
    Layout all = reversed;
    all.type = widths.type;
    all.arrayType = 16;
    all.minor = 3;
    all.extraMembers = true;
    all.trailing = {0x0B};
    struct Case {
        const char* title;
        Layout layout;
        // Fragments that must each appear somewhere in the repairs. Further repairs don't fail a
        // case, so the list need not be complete.
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"members in reverse order", reversed, {"another order"}},
        {"Int64, Int16 and Byte members",
         widths,
         {"money is stored as Int64", "talentMoneySpent is stored as Int16",
          "selectedGun is stored as Byte"}},
        {"UInt32, UInt16 and SByte members", unsignedWidths, {"money is stored as UInt32"}},
        {"Int64 array entries", wideArrays, {"talentLevel's entries are stored as Int64"}},
        {"minor version 1", minor, {"minor version is 1"}},
        {"bytes after the end record", trailing, {"4 bytes after the end record"}},
        {"members of a newer record",
         extra,
         {"'saveVersion' is not part of the record", "'playerName' is not part of the record"}},
        {"all of it", all, {"another order", "UInt64", "minor version is 3", "1 bytes after"}},
    };
    test::TempDataFolder folder;
    const std::string file = folder.Path() + "/layout.sm";
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Build(d, c.layout);
        test::WriteAll(file, bytes);
        if (kHaveMono) {
            const ToolRun run = Tool("read " + file);
            ASSERT_EQ(run.status, 0) << c.title << ": BinaryFormatter refuses it: " << run.out;
            EXPECT_EQ(run.out, Fields(d)) << c.title;
        }
        const SaveReadResult read = SaveManager::ReadFile(file);
        ASSERT_EQ(read.status, SaveReadResult::Status::Loaded) << c.title << ": " << read.error;
        EXPECT_EQ(read.data, d) << c.title;
        for (const std::string& note : c.notes) {
            EXPECT_NE(Joined(read.repairs).find(note), std::string::npos)
                << c.title << ": no note with '" << note << "' in:\n"
                << Joined(read.repairs);
        }
    }
}

// What cannot be read as the record is set aside whole, never written over.
TEST(SaveLayoutTest, ANumberThatDoesNotFitOrAMissingMemberSetsTheFileAside) {
    SaveData d;
    Layout wideMoney;
    wideMoney.type = {{"money", 9}};
    Layout noGuns;
    noGuns.order = {"money", "talentMoneySpent", "selectedGun", "talentLevel"};
    // money as an Int64 of 2^40: found by a marker value, then its fifth byte set.
    d.money = 0x5A5B5C5D;
    std::vector<uint8_t> wide = Build(d, wideMoney);
    const std::vector<uint8_t> marker = {0x5D, 0x5C, 0x5B, 0x5A};
    const auto moneyAt = std::search(wide.begin(), wide.end(), marker.begin(), marker.end());
    ASSERT_NE(moneyAt, wide.end());
    std::fill(moneyAt, moneyAt + 4, 0);
    // Offset 5 in a little-endian number weighs 2^(8*5) = 1099511627776, the figure the expected
    // error quotes. The low 32 bits are all zero, so a reader that merely truncated would load 0
    // without complaint.
    moneyAt[5] = 0x01;
    d.money = 0;
    std::vector<uint8_t> wideArray = Build(d, [] {
        Layout l;
        l.arrayType = 16;
        return l;
    }());
    // Counts back from the end: the last byte is the end record, and the one before it is the top
    // byte of the last array entry. This holds only while gunLevel is the last array and the
    // layout has no trailing bytes.
    wideArray[wideArray.size() - 2] = 0x80;  // the last gun level's top byte: past Int32
    const std::pair<const char*, std::vector<uint8_t>> files[] = {
        {"money of 2^40 as Int64", wide},
        {"a gun level past Int32 as UInt64", wideArray},
        {"no gunLevel member", Build(d, noGuns)},
    };
    // Matched to files by index, so the two lists must keep the same order and length.
    const char* errors[] = {"1099511627776, stored as Int64, which does not fit an Int32",
                            "stored as UInt64, which does not fit an Int32",
                            "no member 'gunLevel'"};
    for (size_t i = 0; i < std::size(files); ++i) {
        // A new folder and log for each file: the check for exactly one file left, and the search
        // for the error, must not see what an earlier case produced.
        test::TempDataFolder folder;
        LogCapture log;
        const std::string path = SaveManager::FilePath();
        test::WriteAll(path, files[i].second);
        // A file that can't be read yields the default record to the caller; the reason shows only
        // in the log.
        EXPECT_EQ(SaveManager::LoadGameData(), SaveData{}) << files[i].first;
        EXPECT_TRUE(log.Contains(LogLevel::Error, errors[i]))
            << files[i].first << ": " << (log.Entries().empty() ? "" : log.Entries()[0].text);
        const std::vector<std::string> names = folder.Files();
        // A single entry means that the file was renamed rather than copied, and that no fresh
        // save was written beside it.
        ASSERT_EQ(names.size(), 1u) << files[i].first;
        EXPECT_EQ(names[0].rfind("dat.sm.damaged-", 0), 0u) << names[0];
        EXPECT_EQ(test::ReadAll(folder.Path() + "/" + names[0]), files[i].second)
            << files[i].first << ": the unreadable bytes are kept whole";
    }
}

}  // namespace
}  // namespace gw
