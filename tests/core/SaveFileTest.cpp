/*
 * Pins the save file's bytes, then checks what loading does with files that are good, out of
 * range, cut short or corrupted. The format tests work in memory with EncodeSaveData and
 * DecodeSaveData, and the repair test applies SaveLimits to decoded records. The SaveManager tests
 * join these steps on real files in a temporary folder. Damage that cannot be decoded ends in the
 * default record and a file moved aside, while values out of range are repaired and the file
 * stays. Offsets are derived from the 268-byte default file, so a change of layout moves them
 * together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/SaveFormat.h"
#include "core/SaveManager.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

using test::Hex;
using test::Record;

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    return {values.begin(), values.end()};
}

// There is no bounds check: from + count must not exceed v.size(), or the iterators run past the
// end.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& v, size_t from, size_t count) {
    return {v.begin() + static_cast<std::ptrdiff_t>(from),
            v.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

TEST(SaveFormatTest, DefaultRecordHasTheExactLayout) {
    // The 206 bytes besides the name are 22 of header, 1 length prefix, 88 of class record, 22 of
    // values and references, 50 for the ten talent levels and 23 for the three gun levels with the
    // end byte.
    const std::vector<uint8_t> file = EncodeSaveData(SaveData{});
    ASSERT_EQ(kSaveLibraryName.size(), 62u);
    ASSERT_EQ(file.size(), 206u + kSaveLibraryName.size()) << "a default file is 268 bytes";

    EXPECT_EQ(Hex(Slice(file, 0, 22)),
              Hex(Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x02, 0x00, 0x00, 0x00})));
    // These 23 bytes are the gunLevel array and the end: 5 for record type and id, 4 for the
    // length 3, 1 for the element type, 12 for the levels 2, 1, 1, and the closing 0x0B. Later
    // tests count back from the end with the same 23.
    EXPECT_EQ(Hex(Slice(file, file.size() - 23, 23)),
              Hex(Bytes({0x0F, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08, 0x02, 0x00,
                         0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0B})));

    // The library name and the class record follow the header, in the order .NET writes them.
    EXPECT_EQ(file[22], 0x3E) << "the library name's length prefix";
    EXPECT_EQ(std::string(file.begin() + 23, file.begin() + 23 + 62), kSaveLibraryName);
    const std::vector<uint8_t> classRecord = {
        0x05, 0x01, 0x00, 0x00, 0x00, 0x08, 'S',  'a',  'v',  'e',  'D',  'a',  't', 'a', 0x05,
        0x00, 0x00, 0x00, 0x05, 'm',  'o',  'n',  'e',  'y',  0x10, 't',  'a',  'l', 'e', 'n',
        't',  'M',  'o',  'n',  'e',  'y',  'S',  'p',  'e',  'n',  't',  0x0B, 's', 'e', 'l',
        'e',  'c',  't',  'e',  'd',  'G',  'u',  'n',  0x0B, 't',  'a',  'l',  'e', 'n', 't',
        'L',  'e',  'v',  'e',  'l',  0x08, 'g',  'u',  'n',  'L',  'e',  'v',  'e', 'l', 0x00,
        0x00, 0x00, 0x07, 0x07, 0x08, 0x08, 0x08, 0x08, 0x08, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(Hex(Slice(file, 23 + 62, classRecord.size())), Hex(classRecord));

    // Three zero values, the two references, then the talent array's head.
    const size_t values = 23 + 62 + classRecord.size();
    // The 31 bytes are 12 of zero values, two 5-byte references to objects 3 and 4, and the first
    // 9 bytes of array 3, up to and including its length 10.
    EXPECT_EQ(Hex(Slice(file, values, 31)),
              Hex(Bytes({0, 0,    0, 0, 0, 0, 0,    0, 0, 0, 0, 0,  0x09, 3, 0, 0,
                         0, 0x09, 4, 0, 0, 0, 0x0F, 3, 0, 0, 0, 10, 0,    0, 0})));
}

TEST(SaveFormatTest, MoneyIsLittleEndianRightAfterTheClassRecord) {
    // Counts back from the end: 23 for gunLevel and the end byte, 50 for talentLevel (10 of head
    // and 40 of levels), 10 for the two references and 12 for the three numbers. In a default file
    // that is 268 - 95 = 173.
    const size_t moneyAt = EncodeSaveData(SaveData{}).size() - 23 - 50 - 10 - 12;
    struct Case {
        int32_t money;
        std::vector<uint8_t> bytes;
    };
    // 1000000 is 0x000F4240, so the lowest byte 0x40 comes first. The negative cases show that the
    // sign is kept as two's complement.
    const Case cases[] = {
        {1000000, Bytes({0x40, 0x42, 0x0F, 0x00})},
        {-1, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {INT32_MIN, Bytes({0x00, 0x00, 0x00, 0x80})},
    };
    for (const Case& c : cases) {
        SaveData d;
        d.money = c.money;
        EXPECT_EQ(Hex(Slice(EncodeSaveData(d), moneyAt, 4)), Hex(c.bytes)) << c.money;
    }
}

TEST(SaveFormatTest, RoundTripKeepsValuesAndArrayLengths) {
    // Negative money, empty arrays and 40 talents all pass through unchanged, because the codec
    // keeps what it is given. Ranges and array lengths are the business of RepairSaveData.
    const SaveData cases[] = {
        SaveData{},
        Record(1000000, 2500, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {51, 2, 30}),
        Record(INT32_MAX, INT32_MIN, 1, std::vector<int32_t>(10, INT32_MIN), {INT32_MAX, 1, 1}),
        Record(-5, 0, 0, {}, {}),
        Record(7, 7, 7, std::vector<int32_t>(40, 3), {2, 2, 2, 2, 2}),
    };
    for (const SaveData& d : cases) {
        const SaveDecodeResult back = DecodeSaveData(EncodeSaveData(d));
        ASSERT_TRUE(back.data) << back.error;
        EXPECT_EQ(*back.data, d);
    }
}

TEST(SaveFormatTest, RefusesWrongContentWithTheOffsetAndTheExpectation) {
    const std::vector<uint8_t> good = EncodeSaveData(SaveData{});
    // This is the offset of the class name's length byte, 90, so the name itself starts one
    // further on. The 63 is the library name with its own length byte.
    const size_t classNameAt = 22 + 63 + 5;  // header, library, class record type and id
    struct Case {
        const char* title;
        size_t offset;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // Offsets past the class name add up its parts: 9 bytes of name with prefix and 4 of member
    // count lead to the first member name at 103, and 56 bytes of member names lead to the first
    // binary type at 159. The dangling reference changes the id in gunLevel's reference at 191, so
    // no array with id 9 exists.
    const Case cases[] = {
        {"wrong class name", classNameAt + 1, Bytes({'L'}), "class is 'LaveData'"},
        {"wrong member", classNameAt + 9 + 4 + 1, Bytes({'h'}), "expected 'money'"},
        {"string array member", classNameAt + 13 + 56, Bytes({6}), "binary type of money"},
        {"huge array length", good.size() - 23 + 5, Bytes({0xFF, 0xFF, 0xFF, 0x7F}),
         "array length 2147483647 does not fit"},
        {"negative array length", good.size() - 23 + 5, Bytes({0xFF, 0xFF, 0xFF, 0xFF}),
         "array length -1"},
        {"long string length", 22, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "library name claims"},
        {"dangling reference", good.size() - 23 - 50 - 4, Bytes({9}), "array object 9"},
    };
    for (const Case& c : cases) {
        // Each case patches a fresh copy, so the message belongs to that one change. The patch
        // overwrites bytes and never grows the file, which keeps the later offsets valid.
        std::vector<uint8_t> bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<long>(c.offset));
        const SaveDecodeResult result = DecodeSaveData(bad);
        EXPECT_FALSE(result.data) << c.title;
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << c.title << ": " << result.error;
    }
    // Even a complete, valid record is refused if one byte comes after its end.
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    EXPECT_NE(DecodeSaveData(trailing).error.find("follow the end record"), std::string::npos);
}

TEST(SaveDataTest, RepairBringsAnyRecordInsideTheRules) {
    struct Case {
        SaveData stored;
        SaveData expected;
        size_t changes;
    };
    const std::vector<int32_t> tenZeros(10, 0);
    // The tables' tops, as the lobby's content hands them over.
    const int32_t top = 5;
    // A gun level may go up to 51 and each of the ten talents up to 5; the expected values above
    // these are cut to the limit.
    const SaveLimits limits{51, std::vector<int32_t>(10, top)};
    // The count is of repairs made, not of values that end up different. Gun levels {0, 1, 1} with
    // gun 2 selected count 3, though only the first level and the selection differ afterwards.
    // Filling up or cutting an array counts once, however many entries it adds or drops.
    const Case cases[] = {
        {SaveData{}, SaveData{}, 0},
        {Record(5, 6, 0, {}, {}), Record(5, 6, 0, tenZeros, {2, 1, 1}), 2},
        {Record(0, 0, 0, {4, 4}, {9}), Record(0, 0, 0, {4, 4, 0, 0, 0, 0, 0, 0, 0, 0}, {9, 1, 1}),
         2},
        {Record(0, 0, 3, tenZeros, {2, 1, 1}), Record(0, 0, 0, tenZeros, {2, 1, 1}), 1},
        {Record(0, 0, -1, tenZeros, {2, 1, 1}), Record(0, 0, 0, tenZeros, {2, 1, 1}), 1},
        {Record(0, 0, 1, tenZeros, {3, 52, INT32_MIN}), Record(0, 0, 1, tenZeros, {3, 51, 1}), 2},
        {Record(-5, INT32_MIN, 0, tenZeros, {2, 1, 1}), Record(0, 0, 0, tenZeros, {2, 1, 1}), 2},
        {Record(0, 0, 0, {-1, top + 1, INT32_MAX, 0, 0, 0, 0, 0, 0, top}, {2, 1, 1}),
         Record(0, 0, 0, {0, top, top, 0, 0, 0, 0, 0, 0, top}, {2, 1, 1}), 3},
        // The pistol is never locked, and a locked gun is never the one carried.
        {Record(0, 0, 0, tenZeros, {1, 1, 1}), Record(0, 0, 0, tenZeros, {2, 1, 1}), 1},
        {Record(0, 0, 2, tenZeros, {0, 1, 1}), Record(0, 0, 0, tenZeros, {2, 1, 1}), 3},
        {Record(0, 0, 2, tenZeros, {5, 4, 1}), Record(0, 0, 0, tenZeros, {5, 4, 1}), 1},
        // Longer arrays are cut: the save tool writes exactly ten and three entries, and
        // what the game loads must be something it can write back.
        {Record(0, 0, 1, std::vector<int32_t>(12, 1), {2, 2, 2, 2}),
         Record(0, 0, 1, std::vector<int32_t>(10, 1), {2, 2, 2}), 2},
    };
    for (const Case& c : cases) {
        // RepairSaveData works in place, so it gets a copy; c.stored stays as it was for the
        // SaveDataProblem calls below.
        SaveData d = c.stored;
        const std::vector<std::string> changes = RepairSaveData(d, limits);
        EXPECT_EQ(changes.size(), c.changes) << SaveDataProblem(c.stored, limits);
        EXPECT_EQ(d, c.expected) << SaveDataProblem(c.stored, limits);
        EXPECT_EQ(SaveDataProblem(d, limits), "") << "a repaired record breaks no rule";
        EXPECT_EQ(SaveDataProblem(c.stored, limits).empty(), c.changes == 0)
            << "repair changes exactly the records the rules refuse";
    }
}

class SaveManagerTest : public ::testing::Test {
  protected:
    // The top levels the game's tables hand over at start.
    SaveManagerTest() { SaveLimits::Set({51, std::vector<int32_t>(10, 5)}); }
    // The limits are static and outlive the fixture, so they are emptied here to keep them from
    // reaching tests that set none.
    ~SaveManagerTest() override { SaveLimits::Set({}); }

    // Must stay above path: members are built in declaration order, and FilePath() gives a name
    // inside this folder.
    test::TempDataFolder folder;
    LogCapture log;
    std::string path = SaveManager::FilePath();
};

TEST_F(SaveManagerTest, FileIsDatSmInTheDataFolder) {
    EXPECT_EQ(path, folder.Path() + "/dat.sm");
}

// A missing file is not damage: there is no log line, and the defaults are not written out. An
// empty file is treated differently, as the prefix test shows.
TEST_F(SaveManagerTest, FreshInstallGivesTheDefaultRecordAndWritesNothing) {
    const SaveData d = SaveManager::LoadGameData();
    EXPECT_EQ(d.money, 0);
    EXPECT_EQ(d.talentMoneySpent, 0);
    EXPECT_EQ(d.selectedGun, 0);
    EXPECT_EQ(d.talentLevel, std::vector<int32_t>(10, 0));
    EXPECT_EQ(d.gunLevel, (std::vector<int32_t>{2, 1, 1}));
    EXPECT_TRUE(folder.Files().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveManagerTest, SaveThenLoadReturnsAnEqualRecord) {
    const SaveData d = Record(1000000, 300, 1, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0}, {12, 2, 1});
    SaveManager::SaveGameData(d);
    // Comparing raw bytes as well as the loaded record catches an error that encoding and decoding
    // would share and cancel out.
    EXPECT_EQ(test::ReadAll(path), EncodeSaveData(d));
    EXPECT_EQ(SaveManager::LoadGameData(), d);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"dat.sm"}) << "no temporary file is left";
}

TEST_F(SaveManagerTest, InterruptedWriteKeepsThePreviousFile) {
    const SaveData good = Record(500, 0, 0, std::vector<int32_t>(10, 1), {2, 1, 1});
    SaveManager::SaveGameData(good);
    const std::vector<uint8_t> before = test::ReadAll(path);
    // The cuts cover nothing written, a single byte, a part, and one byte less than the old file's
    // length.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{100}, before.size() - 1}) {
        Storage::FailNextWriteAfterForTesting(cut);
        SaveManager::SaveGameData(Record(999, 0, 0, {}, {}));
        // Checked before loading, so the bytes are those the failed write left behind and not
        // something a load has changed.
        EXPECT_EQ(test::ReadAll(path), before) << "write cut after " << cut << " bytes";
        EXPECT_EQ(SaveManager::LoadGameData(), good);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "previous one is kept"));
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"dat.sm"});
}

// The game must start from any damaged file: never crash, never allocate from an unchecked
// length, always hand back a record that can be indexed by every talent and gun, and keep
// the damaged bytes for support.
void ExpectStartsFromDamage(const std::vector<uint8_t>& bytes, const std::string& title,
                            const test::TempDataFolder& folder, bool undecodable) {
    const std::string path = SaveManager::FilePath();
    test::WriteAll(path, bytes);
    // A capture of its own, so the counts below belong to this one input and not to the thousands
    // of loads a caller may make.
    LogCapture log;
    const SaveData d = SaveManager::LoadGameData();
    EXPECT_GE(d.talentLevel.size(), 10u) << title;
    EXPECT_GE(d.gunLevel.size(), 3u) << title;
    EXPECT_TRUE(d.selectedGun >= 0 && d.selectedGun <= 2) << title;
    // 1 and 51 are the bounds from the fixture's SaveLimits, so callers must have set those before
    // calling this.
    for (int32_t level : d.gunLevel) {
        EXPECT_TRUE(level >= 1 && level <= 51) << title;
    }
    // Pass true only if no decoder could accept the bytes. With false either outcome is allowed: a
    // refusal with one error, or a load that may have needed repair.
    if (undecodable) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged")) << title;
    }
    // An error means the file was given up entirely: the record must be the plain default, with
    // nothing salvaged from the damaged bytes.
    if (log.Count(LogLevel::Error) > 0) {
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << title;
        EXPECT_EQ(d, SaveData{}) << title;
        EXPECT_FALSE(Storage::Exists(path)) << title << ": the damaged file is moved aside";
        bool kept = false;
        for (const std::string& name : folder.Files()) {
            // Both the name and the content must match. The file is then removed, so the folder
            // does not fill up and a later input cannot pass on a copy kept for an earlier one.
            if (name.rfind("dat.sm.damaged-", 0) == 0 &&
                test::ReadAll(folder.Path() + "/" + name) == bytes) {
                kept = true;
                std::filesystem::remove(folder.Path() + "/" + name);
            }
        }
        EXPECT_TRUE(kept) << title << ": the damaged bytes are kept for support";
    }
}

TEST_F(SaveManagerTest, EveryPrefixOfAGoodFileStartsFromTheDefaultRecord) {
    const std::vector<uint8_t> good =
        EncodeSaveData(Record(77, 1, 2, std::vector<int32_t>(10, 3), {5, 6, 7}));
    // Starts at 0, the empty file, and stops one short of the full size, since the whole file is
    // good and would not be refused.
    for (size_t n = 0; n < good.size(); ++n) {
        const std::vector<uint8_t> prefix(good.begin(), good.begin() + static_cast<long>(n));
        ExpectStartsFromDamage(prefix, "prefix of " + std::to_string(n) + " bytes", folder, true);
    }
}

TEST_F(SaveManagerTest, EveryFlippedByteStartsTheGame) {
    // The empty talent array means that even the untouched file needs repair, so flips are tried
    // together with the filling up of arrays.
    const std::vector<uint8_t> good = EncodeSaveData(Record(77, 1, 2, {}, {5, 6, 7}));
    for (size_t i = 0; i < good.size(); ++i) {
        // The masks change the lowest bit, the highest bit and all eight. Some flips, such as one
        // in a money byte, leave a file that still decodes, hence the false below.
        for (uint8_t mask : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
            std::vector<uint8_t> bad = good;
            bad[i] ^= mask;
            ExpectStartsFromDamage(bad, "byte " + std::to_string(i) + " ^ " + std::to_string(mask),
                                   folder, false);
        }
    }
}

TEST_F(SaveManagerTest, DamagedFileIsMovedAsideWithOneLogLine) {
    std::vector<uint8_t> bad = EncodeSaveData(SaveData{});
    // The offset is 268 - 23 + 5 = 250, the low byte of the little-endian length, so 3 becomes 255
    // while only 14 bytes follow the length field. The log line below names the same offset.
    bad[bad.size() - 23 + 5] = 0xFF;  // gunLevel claims 255 entries
    test::WriteAll(path, bad);
    EXPECT_EQ(SaveManager::LoadGameData(), SaveData{});
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string& line = log.Entries()[0].text;
    EXPECT_NE(line.find("dat.sm' is damaged (at byte 250: array length 255"), std::string::npos)
        << line;
    EXPECT_NE(line.find("kept as '" + path + ".damaged-"), std::string::npos) << line;

    // The next save writes a fresh file and leaves the damaged one for support.
    SaveManager::SaveGameData(SaveData{});
    const std::vector<std::string> files = folder.Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "dat.sm");
    EXPECT_EQ(test::ReadAll(folder.Path() + "/" + files[1]), bad);
}

TEST_F(SaveManagerTest, HugeFileIsNotReadIntoMemory) {
    std::vector<uint8_t> big = EncodeSaveData(SaveData{});
    // One byte over the limit, with a valid record at the front. The zeros behind it would be
    // refused by the decoder too, so the message checked below shows that the size was tested
    // first.
    big.resize(kMaxSaveFileBytes + 1, 0);
    test::WriteAll(path, big);
    EXPECT_EQ(SaveManager::LoadGameData(), SaveData{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "more than any save"));
}

TEST_F(SaveManagerTest, OutOfRangeValuesAreRepairedWithAWarning) {
    // Saving does not repair: the values reach the file as given, and the load has to correct
    // them. Four things are wrong here, the selection, the level 60 and both array lengths, yet
    // they share a single warning.
    SaveManager::SaveGameData(Record(10, 0, 5, {1, 2}, {60}));
    const SaveData d = SaveManager::LoadGameData();
    EXPECT_EQ(d, Record(10, 0, 0, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, {51, 1, 1}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "selectedGun was 5"));
    EXPECT_TRUE(Storage::Exists(path)) << "a repairable file stays where it is";
}

}  // namespace
}  // namespace gw
