#include "core/SaveManager.h"

#include <optional>

#include "core/SaveFormat.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

// What this process knows about the save file beyond the record itself.
struct FileState {
    std::string problem;                  // why the last write failed; empty when it worked
    std::optional<gw::SaveData> unsaved;  // the record the file does not hold yet
    bool blocked = false;                 // a damaged file that could not be moved aside sits there
};

FileState& State() {
    static FileState state;
    return state;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += (out.empty() ? "" : "; ") + line;
    }
    return out;
}

}  // namespace

std::string SaveManager::FilePath() {
    return Storage::DataFolder() + filename + ext;
}

bool SaveManager::WriteFile(const std::string& path, const SaveData& data, std::string* error) {
    return Storage::WriteFileAtomic(path, EncodeSaveData(data), error);
}

SaveReadResult SaveManager::ReadFile(const std::string& path) {
    SaveReadResult result;
    if (!Storage::Exists(path)) {
        return result;
    }
    result.status = SaveReadResult::Status::Damaged;
    std::string sizeError;
    const std::optional<uint64_t> size = Storage::FileSize(path, &sizeError);
    if (!size) {
        result.error = sizeError;
        return result;
    }
    if (*size > kMaxSaveFileBytes) {
        result.error = "it is " + std::to_string(*size) + " bytes, more than any save (" +
                       std::to_string(kMaxSaveFileBytes) + ")";
        return result;
    }
    std::string readError;
    const std::optional<Bytes> bytes = Storage::ReadFile(path, &readError);
    if (!bytes) {
        result.error = readError;
        return result;
    }
    SaveDecodeResult decoded = DecodeSaveData(*bytes);
    if (!decoded.data) {
        result.error = decoded.error;
        return result;
    }
    result.status = SaveReadResult::Status::Loaded;
    result.data = std::move(*decoded.data);
    result.repairs = std::move(decoded.notes);
    for (std::string& repair : RepairSaveData(result.data)) {
        result.repairs.push_back(std::move(repair));
    }
    return result;
}

bool SaveManager::SaveGameData(SaveData data) {
    FileState& state = State();
    const std::string path = FilePath();
    std::string error;
    if (state.blocked) {
        // A damaged file that could not be set aside is never written over unseen: try to
        // move it again first.
        std::string renameError;
        if (const auto aside = Storage::MoveAside(path, "damaged", &renameError)) {
            Log::Warning("the damaged save file is kept as '" + *aside + "' now");
            state.blocked = false;
        } else {
            error =
                "the damaged save file '" + path + "' is still in the way (" + renameError + ")";
        }
    }
    if (!state.blocked && WriteFile(path, data, &error)) {
        if (!state.problem.empty()) {
            Log::Warning("save file written again; progress is safe");
        }
        state.problem.clear();
        state.unsaved.reset();
        return true;
    }
    if (state.problem.empty()) {
        // Once per spell of failures: a full disk fails every save until space is freed.
        Log::Error("save file not written, the previous one is kept: " + error +
                   "; progress is kept in memory and saved again once writing works");
    }
    state.problem = error;
    state.unsaved = std::move(data);
    return false;
}

const std::string& SaveManager::WriteProblem() {
    return State().problem;
}

bool SaveManager::RetryUnsaved() {
    FileState& state = State();
    if (!state.unsaved) {
        return true;
    }
    return SaveGameData(*state.unsaved);
}

void SaveManager::ResetForTesting() {
    State() = FileState{};
}

SaveData SaveManager::LoadGameData() {
    const std::string path = FilePath();
    // A write killed half-way leaves its temporary file; the save itself is whole (the old
    // one or the new one), so the leftover is only clutter.
    const std::vector<std::string> leftovers = Storage::RemoveStaleTemporaries(path);
    if (!leftovers.empty()) {
        Log::Info("removed " + std::to_string(leftovers.size()) +
                  " temporary file(s) of a save that was stopped");
    }
    State() = FileState{};
    SaveReadResult read = ReadFile(path);
    switch (read.status) {
        case SaveReadResult::Status::Missing:
            break;
        case SaveReadResult::Status::Loaded:
            if (!read.repairs.empty()) {
                Log::Warning("save file '" + path + "': " + Join(read.repairs));
            }
            break;
        case SaveReadResult::Status::Damaged: {
            // Kept beside the save, stamped with the wall-clock time it was found, for
            // support to look at.
            std::string renameError;
            const std::optional<std::string> aside =
                Storage::MoveAside(path, "damaged", &renameError);
            State().blocked = !aside;
            const std::string kept = aside ? "it is kept as '" + *aside + "'"
                                           : "it could not be moved aside (" + renameError +
                                                 ") and is not written over until it can be";
            Log::Error("save file '" + path + "' is damaged (" + read.error +
                       "); starting from a new record, " + kept);
            break;
        }
    }
    return read.data;
}

}  // namespace gw
