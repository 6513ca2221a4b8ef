#pragma once
// Reads the save file once at boot and writes the whole record on every change.
//
// A write replaces the file atomically, so a crash or a full disk leaves the previous file.
// A file that cannot be decoded never stops the game: it is moved aside (dat.sm.damaged-
// <date-time>) for support to look at, one line is logged, and the game starts from the
// default record.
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
    SaveData data;                     // the record to use: repaired, or the default
    std::string error;                 // why a damaged file could not be decoded
    std::vector<std::string> repairs;  // values of a loaded file that were brought into range
};

class SaveManager {
  public:
    static inline const std::string filename = "/dat";
    static inline const std::string ext = ".sm";

    // The data folder followed by filename and ext.
    static std::string FilePath();

    // Writes the record; a failure is logged, the previous file stays and false is returned
    // (the record in memory is untouched, so the next write carries everything).
    static bool SaveGameData(SaveData data);
    // The stored record, or the default one when there is no file or it is damaged.
    static SaveData LoadGameData();

    // The same two steps on any path, without the logging and moving aside (tools, tests).
    static bool WriteFile(const std::string& path, const SaveData& data, std::string* error);
    static SaveReadResult ReadFile(const std::string& path);
};

}  // namespace gw
