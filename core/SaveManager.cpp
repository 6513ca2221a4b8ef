/*
 * Moves the save record between memory and one file on disk. A load tests that the file exists,
 * then its size, then reads, decodes and repairs it; a step that fails ends the read with its
 * reason in the result. ReadFile and WriteFile hand failures back to the caller, while
 * LoadGameData and SaveGameData build on them for the game's own path and turn failures into log
 * lines.
 */
#include "core/SaveManager.h"

#include "core/SaveFormat.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        // The separator depends on what is already in out, so "a" and "b" give "a; b" and an empty
        // list gives an empty string.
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
        // A fresh result already says Missing and holds a default record, so a first start is not
        // treated as an error.
        return result;
    }
    // Set ahead of the checks, so each early return below reports Damaged; a file that exists but
    // cannot be read counts as damaged too.
    result.status = SaveReadResult::Status::Damaged;
    std::string sizeError;
    const std::optional<uint64_t> size = Storage::FileSize(path, &sizeError);
    if (!size) {
        result.error = sizeError;
        return result;
    }
    // The limit is inclusive: 65536 bytes pass and 65537 are refused, before the content is read.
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
    // Decoding keeps the values as stored, so they are brought into range here, in the record the
    // caller receives.
    result.repairs = RepairSaveData(result.data);
    return result;
}

bool SaveManager::SaveGameData(SaveData data) {
    const std::string path = FilePath();
    std::string error;
    if (!WriteFile(path, data, &error)) {
        Log::Error("save file not written, the previous one is kept: " + error);
        return false;
    }
    return true;
}

SaveData SaveManager::LoadGameData() {
    const std::string path = FilePath();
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
            // This has to happen before the next save, which writes to the same path and would
            // replace the damaged file.
            const std::optional<std::string> aside =
                Storage::MoveAside(path, "damaged", &renameError);
            const std::string kept = aside ? "it is kept as '" + *aside + "'"
                                           : "it could not be moved aside (" + renameError + ")";
            Log::Error("save file '" + path + "' is damaged (" + read.error +
                       "); starting from a new record, " + kept);
            break;
        }
    }
    // After a missing or damaged file this is still the default record, because ReadFile fills
    // data after a successful decode.
    return read.data;
}

}  // namespace gw
