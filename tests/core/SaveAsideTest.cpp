/*
 * Moves damaged saves aside on the real file system and checks the resulting names and messages.
 * One test installs a backend in Storage that hands file work to PosixFiles() but answers
 * Timestamp() from a field, so the expected names can be written out in full.
 * SaveManager::LoadGameData() then meets each damaged file and has it renamed. The backend is set
 * through a static call, so it goes in before the first load and comes out before the local object
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/SaveManager.h"
#include "platform/runtime/Log.h"
#include "platform/storage/FileBackend.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

// The real files with a clock that reads what the test says.
class FixedClockFiles final : public FileBackend {
  public:
    std::string stamp = "20261223-101500";
    bool Exists(const std::string& path) override { return PosixFiles().Exists(path); }
    std::optional<uint64_t> Size(const std::string& path, std::string* error) override {
        return PosixFiles().Size(path, error);
    }
    std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string* error) override {
        return PosixFiles().Read(path, error);
    }
    bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& data,
                     std::string* error) override {
        return PosixFiles().WriteAtomic(path, data, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string* error) override {
        return PosixFiles().Rename(from, to, error);
    }
    std::vector<std::string> RemoveStaleTemporaries(const std::string& path) override {
        return PosixFiles().RemoveStaleTemporaries(path);
    }
    // The one override that does not forward; a real clock would make the file names differ from
    // run to run.
    std::string Timestamp() override { return stamp; }
};

TEST(SaveAsideTest, ADamagedSaveIsMovedAsideUnderTheStorageClocksStamp) {
    test::TempDataFolder folder;
    FixedClockFiles files;
    Storage::SetBackendForTesting(&files);
    LogCapture log;
    const std::string path = SaveManager::FilePath();
    // Two damaged files found in the same second, then one a minute later.
    for (const char* stamp : {"20261223-101500", "20261223-101500", "20261223-101600"}) {
        files.stamp = stamp;
        test::WriteAll(path, {0x00, 0x01, 0x02});
        SaveManager::LoadGameData();
        EXPECT_FALSE(Storage::Exists(path)) << stamp;
    }
    Storage::SetBackendForTesting(nullptr);
    // The second file shares its stamp with the first, so it gets "-2"; a plain rename onto the
    // same name would replace the first file's bytes. The exact comparison also shows that no
    // dat.sm is left.
    const std::vector<std::string> expected = {"dat.sm.damaged-20261223-101500",
                                               "dat.sm.damaged-20261223-101500-2",
                                               "dat.sm.damaged-20261223-101600"};
    EXPECT_EQ(folder.Files(), expected);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "kept as '" + folder.Path() + "/dat.sm.damaged-20261223-101500-2'"));
}

TEST(SaveAsideTest, AFileThatCannotBeMovedAsideIsSaidSo) {
    // The folder does not exist, so the rename must fail. The error argument may be left out, as
    // here.
    EXPECT_FALSE(Storage::MoveAside("/nonexistent-gunwake-folder/dat.sm", "damaged"));
    std::string error;
    Storage::MoveAside("/nonexistent-gunwake-folder/dat.sm", "damaged", &error);
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
}

}  // namespace
}  // namespace gw
