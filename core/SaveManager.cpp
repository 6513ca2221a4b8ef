#include "core/SaveManager.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/SaveFormat.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += (out.empty() ? "" : "; ") + line;
    }
    return out;
}

// A free name beside `path` for a damaged file. The wall clock is used only for the name,
// so whoever looks at the folder sees when the damage was found.
std::string AsideName(const std::string& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; Storage::Exists(name); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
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
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return result;
    }
    result.status = SaveReadResult::Status::Damaged;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        result.error = "cannot read its size: " + ec.message();
        return result;
    }
    if (size > kMaxSaveFileBytes) {
        result.error = "it is " + std::to_string(size) + " bytes, more than any save (" +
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
    result.repairs = RepairSaveData(result.data);
    return result;
}

void SaveManager::SaveGameData(SaveData data) {
    const std::string path = FilePath();
    std::string error;
    if (!WriteFile(path, data, &error)) {
        Log::Error("save file not written, the previous one is kept: " + error);
    }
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
            const std::string aside = AsideName(path);
            std::string renameError;
            const std::string kept = Storage::Rename(path, aside, &renameError)
                                         ? "it is kept as '" + aside + "'"
                                         : "it could not be moved aside (" + renameError + ")";
            Log::Error("save file '" + path + "' is damaged (" + read.error +
                       "); starting from a new record, " + kept);
            break;
        }
    }
    return read.data;
}

}  // namespace gw
