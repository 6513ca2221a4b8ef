/*
 * Picks the data folder and forwards file operations to the current backend. The folder is worked
 * out anew on each call, so SetDataFolder affects the next path that is built, while paths already
 * handed out stay as they were. The override and the backend pointer are shared by the whole
 * process, so set them before the first file is used.
 */
#include "platform/storage/Storage.h"

#include <cstdlib>
#include <filesystem>

#include "platform/storage/FileBackend.h"

namespace gw {
namespace {

std::string g_folderOverride;

std::string DefaultFolder() {
    // A variable that is set but empty counts as unset, and the next choice is tried.
    if (const char* env = std::getenv("GUNWAKE_DATA_DIR"); env && *env) {
        return env;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/gunwake";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/gunwake";
    }
    return "./gunwake-data";
}

FileBackend* g_backend = nullptr;

FileBackend& Files() {
    // Looked up on each call, so a change of backend acts at once. The pointer is not owned: the
    // backend must outlive its use here.
    return g_backend ? *g_backend : PosixFiles();
}

}  // namespace

std::string Storage::DataFolderPath() {
    std::string folder = g_folderOverride.empty() ? DefaultFolder() : g_folderOverride;
    // Stops at one character so that the root folder "/" survives; "/data//" becomes "/data".
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string Storage::DataFolder() {
    const std::string folder = DataFolderPath();
    std::error_code ec;
    // The error_code overload reports failure without throwing; the path is returned whether or
    // not the folder could be made.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

void Storage::SetDataFolder(std::string folder) {
    g_folderOverride = std::move(folder);
}

bool Storage::Exists(const std::string& path) {
    return Files().Exists(path);
}

std::optional<Bytes> Storage::ReadFile(const std::string& path, std::string* error) {
    return Files().Read(path, error);
}

bool Storage::WriteFileAtomic(const std::string& path, const std::string& text,
                              std::string* error) {
    return WriteFileAtomic(path, Bytes(text.begin(), text.end()), error);
}

bool Storage::WriteFileAtomic(const std::string& path, const Bytes& data, std::string* error) {
    return Files().WriteAtomic(path, data, error);
}

bool Storage::Rename(const std::string& from, const std::string& to, std::string* error) {
    return Files().Rename(from, to, error);
}

std::optional<uint64_t> Storage::FileSize(const std::string& path, std::string* error) {
    return Files().Size(path, error);
}

std::vector<std::string> Storage::RemoveStaleTemporaries(const std::string& path) {
    return Files().RemoveStaleTemporaries(path);
}

std::string Storage::Timestamp() {
    return Files().Timestamp();
}

std::optional<std::string> Storage::MoveAside(const std::string& path, const std::string& tag,
                                              std::string* error) {
    const std::string base = path + "." + tag + "-" + Timestamp();
    std::string name = base;
    // Timestamps count whole seconds, so a second move with the same tag in one second finds the
    // plain name taken and gets "-2".
    for (int n = 2; Exists(name); ++n) {
        name = base + "-" + std::to_string(n);
    }
    if (!Rename(path, name, error)) {
        return std::nullopt;
    }
    return name;
}

void Storage::FailNextWriteAfterForTesting(size_t bytes) {
    FailNextPosixWriteAfterForTesting(bytes);
}

void Storage::SetBackend(FileBackend* backend) {
    g_backend = backend;
}

}  // namespace gw
