// Saving when the disk misbehaves: every step of the atomic write failing or stopping dead,
// a disk that stays full, a damaged file that cannot be moved out of the way. The player's
// progress is always in the old file or the new one, whole, and never lost while the game
// runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/GameManager.h"
#include "core/SaveFormat.h"
#include "core/SaveManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/FaultyFileBackend.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

using test::Record;

class SaveFaultTest : public ::testing::Test {
  protected:
    SaveFaultTest() {
        SaveManager::ResetForTesting();
        Storage::SetBackendForTesting(&files);
    }
    ~SaveFaultTest() override {
        Storage::SetBackendForTesting(nullptr);
        SaveManager::ResetForTesting();
    }

    // The next process: the save manager's memory gone, the file read afresh.
    SaveData Restart() {
        SaveManager::ResetForTesting();
        return SaveManager::LoadGameData();
    }

    test::TempDataFolder folder;
    FaultyFileBackend files;
    LogCapture log;
    const std::string path = SaveManager::FilePath();
    const SaveData before = Record(500, 0, 0, std::vector<int32_t>(10, 1), {2, 1, 1});
    const SaveData after = Record(7500, 40, 1, std::vector<int32_t>(10, 2), {3, 2, 1});
};

TEST_F(SaveFaultTest, EveryStepFailingOrStoppingLeavesTheOldOrTheNewFileWhole) {
    struct Case {
        WriteStep step;
        const char* name;
        bool newFileInPlace;  // the step comes after the rename
    };
    const Case steps[] = {
        {WriteStep::CreateTemporary, "create temporary", false},
        {WriteStep::Write, "write", false},
        {WriteStep::Flush, "flush", false},
        {WriteStep::Rename, "rename", false},
        {WriteStep::FlushFolder, "folder flush", true},
    };
    for (const Case& c : steps) {
        for (WriteFault fault : {WriteFault::Fail, WriteFault::Stop}) {
            const std::string title =
                std::string(c.name) + (fault == WriteFault::Fail ? " fails" : " stops");
            SaveManager::SaveGameData(before);
            ASSERT_TRUE(SaveManager::WriteProblem().empty()) << title;
            log.Clear();

            files.FailNext(c.step, fault);
            SaveManager::SaveGameData(after);
            // A failed system call is handled as it happens; after a stop the process is
            // gone and what matters is what the next one finds.
            if (fault == WriteFault::Fail && !c.newFileInPlace) {
                EXPECT_FALSE(SaveManager::WriteProblem().empty()) << title;
                EXPECT_EQ(log.Count(LogLevel::Error), 1) << title;
                EXPECT_EQ(folder.Files(), std::vector<std::string>{"dat.sm"})
                    << title << ": a failed write cleans up after itself";
            }
            const SaveData found = Restart();
            EXPECT_EQ(found, c.newFileInPlace ? after : before) << title;
            EXPECT_FALSE(log.Contains(LogLevel::Error, "damaged")) << title;
            EXPECT_EQ(folder.Files(), std::vector<std::string>{"dat.sm"})
                << title << ": the next start leaves no temporary file";
        }
    }
    EXPECT_EQ(files.Faults(), 10);
}

TEST_F(SaveFaultTest, AStopBeforeTheFirstSaveIsCompleteLeavesAFreshInstall) {
    for (WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        files.FailNext(step, WriteFault::Stop);
        SaveManager::SaveGameData(after);
        EXPECT_EQ(folder.Files().size(), 1u) << "the stopped write's temporary file";
        EXPECT_EQ(Restart(), SaveData{});
        EXPECT_TRUE(folder.Files().empty());
    }
}

// Temporary files of a writer that still runs (`gunwake save write` in another process)
// are its own; every other leftover goes.
TEST_F(SaveFaultTest, OnlyTheLeftoversOfDeadWritersAreRemovedAtBoot) {
    SaveManager::SaveGameData(before);
    const std::string living = path + ".tmp-1-1";  // process 1 outlives every test
    const std::vector<std::string> stale = {path + ".tmp",
                                            path + ".tmp-" + std::to_string(getpid()) + "-9",
                                            path + ".tmp-2147483646-3"};
    for (const std::string& name : stale) {
        test::WriteAll(name, {1, 2, 3});
    }
    test::WriteAll(living, {1, 2, 3});
    test::WriteAll(folder.Path() + "/other.tmp-5", {1});
    EXPECT_EQ(Restart(), before);
    const std::vector<std::string> expected = {"dat.sm", "dat.sm.tmp-1-1", "other.tmp-5"};
    EXPECT_EQ(folder.Files(), expected);
}

TEST_F(SaveFaultTest, AFullDiskKeepsProgressInMemoryAndSavesOnceSpaceIsBack) {
    SaveManager::SaveGameData(before);
    files.FailAlways(WriteStep::Write);
    for (int money : {600, 700, 800}) {
        SaveData d = before;
        d.money = money;
        SaveManager::SaveGameData(d);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once, not once per save";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "progress is kept in memory"));
    EXPECT_NE(SaveManager::WriteProblem().find("No space left on device"), std::string::npos)
        << SaveManager::WriteProblem();
    EXPECT_FALSE(SaveManager::RetryUnsaved()) << "still full";
    EXPECT_EQ(SaveManager::ReadFile(path).data, before);

    files.Heal();
    EXPECT_TRUE(SaveManager::RetryUnsaved());
    EXPECT_TRUE(SaveManager::WriteProblem().empty());
    EXPECT_EQ(SaveManager::ReadFile(path).data.money, 800) << "the last record asked for";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "written again"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"dat.sm"});
}

TEST_F(SaveFaultTest, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    const std::vector<uint8_t> damaged = {0x00, 0x01, 0x02, 0x03};
    test::WriteAll(path, damaged);
    files.FailRenames(true);
    EXPECT_EQ(Restart(), SaveData{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not written over until it can be"));
    SaveManager::SaveGameData(after);
    EXPECT_EQ(test::ReadAll(path), damaged);
    EXPECT_NE(SaveManager::WriteProblem().find("still in the way"), std::string::npos)
        << SaveManager::WriteProblem();

    files.FailRenames(false);
    EXPECT_TRUE(SaveManager::RetryUnsaved());
    EXPECT_EQ(SaveManager::ReadFile(path).data, after);
    const std::vector<std::string> names = folder.Files();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(test::ReadAll(folder.Path() + "/" + names[1]), damaged) << names[1];
}

// A dangling link where the save should be may point at storage that is not mounted: it
// is set aside like a damaged file, never replaced unseen.
TEST_F(SaveFaultTest, ALinkToNothingAtTheSavePathIsSetAside) {
    ASSERT_EQ(symlink((folder.Path() + "/gone/dat.sm").c_str(), path.c_str()), 0);
    EXPECT_EQ(Restart(), SaveData{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    SaveManager::SaveGameData(after);
    const std::vector<std::string> names = folder.Files();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].rfind("dat.sm.damaged-", 0), 0u);
    EXPECT_EQ(SaveManager::ReadFile(path).data, after);
}

// The boot object retries an unsaved record on real time, so progress reaches the file
// once writing works even if the player changes nothing more.
TEST_F(SaveFaultTest, TheBootObjectRetriesAnUnsavedRecord) {
    test::ResetCoreStatics();
    Runtime runtime;
    runtime.RegisterScene(0, "Lobby", [](Runtime& rt) {
        rt.CreateObject("GameManager").AddComponent<GameManager>();
    });
    runtime.LoadScene(0);
    runtime.Frame(0.1);
    GameManager* boot = GameManager::instance.Get();
    ASSERT_NE(boot, nullptr);
    files.FailAlways(WriteStep::CreateTemporary);  // a read-only folder
    boot->saveData = after;
    boot->SaveData();
    EXPECT_FALSE(SaveManager::WriteProblem().empty());
    files.Heal();
    runtime.Frame(GameManager::kSaveRetrySeconds / 2);
    EXPECT_FALSE(SaveManager::ReadFile(path).status == SaveReadResult::Status::Loaded);
    runtime.Frame(GameManager::kSaveRetrySeconds / 2 + 0.1);
    runtime.Frame(0.1);
    EXPECT_EQ(SaveManager::ReadFile(path).data, after);
    EXPECT_TRUE(SaveManager::WriteProblem().empty());
    test::ResetCoreStatics();
}

}  // namespace
}  // namespace gw
