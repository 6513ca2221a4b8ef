/*
 * Runs Preferences and Storage against real files in a temporary folder. The fixture gives each
 * test its own folder, points Storage at it and reloads Preferences, since both keep state shared
 * by the whole process. Tests then write, reload or force a failed write, and check what a later
 * read returns. Afterwards the folder is deleted and the data folder setting is reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("gunwake-storage-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted earlier run may have left under the same name.
        std::filesystem::remove_all(folder_);
        Storage::SetDataFolder(folder_.string());
        // Reloading comes after the folder is switched, so values held in memory from an earlier
        // test are dropped.
        Preferences::Reload();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        Storage::SetDataFolder("");
    }
    std::filesystem::path folder_;
};

TEST_F(StorageTest, PreferencesSurviveARestart) {
    EXPECT_EQ(Preferences::GetInt("Joystickfollower", 1), 1);
    Preferences::SetInt("Joystickfollower", 0);
    Preferences::SetInt("other", -7);
    ASSERT_TRUE(Preferences::Flush());
    Preferences::Reload();
    // The fallback is 1, so a 0 can only have come from the flushed file.
    EXPECT_EQ(Preferences::GetInt("Joystickfollower", 1), 0);
    EXPECT_EQ(Preferences::GetInt("other"), -7);

    // Values not flushed are lost on a restart, as with the platform's store.
    Preferences::SetInt("Joystickfollower", 1);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Joystickfollower", 1), 0);
}

TEST_F(StorageTest, ADamagedPreferenceFileFallsBackToDefaults) {
    ASSERT_TRUE(Storage::WriteFileAtomic(Preferences::FilePath(), std::string("{not json")));
    // The capture starts before the reload, so that it is listening when the warning is logged.
    LogCapture log;
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Joystickfollower", 1), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json"));
}

TEST_F(StorageTest, AnInterruptedAtomicWriteLeavesThePreviousFileWhole) {
    const std::string path = Storage::DataFolder() + "/dat.sm";
    const Bytes first(300, 0xAB);
    ASSERT_TRUE(Storage::WriteFileAtomic(path, first));

    // Arms a failure for the next write only, which is why the last write of this test succeeds
    // without disarming anything.
    Storage::FailNextWriteAfterForTesting(17);
    std::string error;
    EXPECT_FALSE(Storage::WriteFileAtomic(path, Bytes(500, 0x11), &error));
    EXPECT_NE(error.find("dat.sm"), std::string::npos) << error;

    EXPECT_EQ(Storage::ReadFile(path), first);
    EXPECT_FALSE(Storage::Exists(path + ".tmp")) << "the half-written file must not stay behind";

    // Five bytes replace 300, so the comparison also shows that no tail of the longer file
    // remains.
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes(5, 0x22)));
    EXPECT_EQ(Storage::ReadFile(path), Bytes(5, 0x22));
}

TEST_F(StorageTest, ReadingAMissingFileSaysWhich) {
    std::string error;
    EXPECT_FALSE(Storage::ReadFile(folder_.string() + "/missing.bin", &error));
    EXPECT_NE(error.find("missing.bin"), std::string::npos);
}

}  // namespace
}  // namespace gw
