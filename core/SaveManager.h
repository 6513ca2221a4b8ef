#pragma once
// Reads the save file once at boot and writes the whole record on every change.
//
// A write replaces the file atomically, so a crash or a full disk leaves the previous file;
// the temporary files of a write that was killed are removed at the next boot. A file that
// cannot be decoded never stops the game: it is moved aside (dat.sm.damaged-<date-time>)
// for support to look at, one line is logged, and the game starts from the default record.
// While it cannot be moved aside nothing is written over it.
//
// A write that fails (a full disk, a read-only folder) keeps the game running on the
// record in memory: the log says so once, WriteProblem() holds the reason for the screens
// to show, and the record is written again by the next save or RetryUnsaved().
//
// Usage:
//   SaveData data = SaveManager::LoadGameData();
//   data.money += 100;
//   SaveManager::SaveGameData(data);

#include <string>
#include <vector>

#include "core/SaveData.h"

namespace gw {

struct SaveReadResult {
    enum class Status { Loaded, Missing, Damaged };
    Status status = Status::Missing;
    SaveData data;      // the record to use: repaired, or the default
    std::string error;  // why a damaged file could not be decoded
    // What was read in another form than the game writes, then the values of a loaded file
    // that were brought into range.
    std::vector<std::string> repairs;
};

class SaveManager {
  public:
    static inline const std::string filename = "/dat";
    static inline const std::string ext = ".sm";

    // The data folder followed by filename and ext.
    static std::string FilePath();

    // Writes the record; a failure is logged (once while writes keep failing), the previous
    // file stays and false is returned (the record in memory is untouched, so the next
    // write carries everything, and RetryUnsaved() tries this one again).
    static bool SaveGameData(SaveData data);
    // The stored record, or the default one when there is no file or it is damaged.
    static SaveData LoadGameData();

    // Why the last save did not reach the file (empty when it did, or nothing was saved):
    // the progress since then lives only in memory.
    static const std::string& WriteProblem();
    // Writes the last record again if it has not reached the file; true when the file
    // holds it now. Cheap to call often: it does nothing while the file is up to date.
    static bool RetryUnsaved();
    // Tests: forgets what an earlier boot of this process found (a new process's state).
    static void ResetForTesting();

    // The same two steps on any path, without the logging and moving aside (tools, tests).
    static bool WriteFile(const std::string& path, const SaveData& data, std::string* error);
    static SaveReadResult ReadFile(const std::string& path);
};

}  // namespace gw
