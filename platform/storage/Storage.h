#pragma once
// Files in the application's persistent data folder.
//
// The folder is $XDG_DATA_HOME/gunwake (or ~/.local/share/gunwake); the environment
// variable GUNWAKE_DATA_DIR or SetDataFolder() (the --data-dir flag) overrides it.
// WriteFileAtomic replaces a file so that a crash or a full disk leaves either the old
// file or the new one, never a mix: it writes a temporary file in the same folder, flushes
// it to disk, then renames it over the old one. Every call goes to one FileBackend (POSIX
// unless a test sets another), so game code never touches the file system itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gw {

class FileBackend;

using Bytes = std::vector<uint8_t>;

class Storage {
  public:
    // The persistent data folder, without a trailing slash. Created on first use.
    static std::string DataFolder();
    // The same path, without creating anything (to check it first).
    static std::string DataFolderPath();
    static void SetDataFolder(std::string folder);

    static bool Exists(const std::string& path);
    // The whole file, or nothing when it cannot be read; `error` says why.
    static std::optional<Bytes> ReadFile(const std::string& path, std::string* error = nullptr);
    static bool WriteFileAtomic(const std::string& path, const Bytes& data,
                                std::string* error = nullptr);
    static bool WriteFileAtomic(const std::string& path, const std::string& text,
                                std::string* error = nullptr);
    // Renames a file; false (with `error`) when it could not.
    static bool Rename(const std::string& from, const std::string& to,
                       std::string* error = nullptr);
    // The size of a file in bytes, or nothing (with `error`).
    static std::optional<uint64_t> FileSize(const std::string& path, std::string* error = nullptr);
    // Moves a file out of the way for people to look at: renamed to
    // "<path>.<tag>-YYYYMMDD-HHMMSS" (local time; "-2", "-3" ... when taken). The new name,
    // or nothing (with `error`) when it could not be moved.
    static std::optional<std::string> MoveAside(const std::string& path, const std::string& tag,
                                                std::string* error = nullptr);
    // Removes what atomic writes of `path` left behind when their process died mid-write
    // (its temporary files); the paths removed.
    static std::vector<std::string> RemoveStaleTemporaries(const std::string& path);
    // Local wall-clock time "YYYYMMDD-HHMMSS" from the backend, for names only.
    static std::string Timestamp();

    // Every call goes to `backend` (null: back to POSIX): a platform whose files need more
    // than POSIX (the browser's storage) sets its own at start; tests set theirs.
    static void SetBackend(FileBackend* backend);
    static void SetBackendForTesting(FileBackend* backend) { SetBackend(backend); }

    // Tests: the next atomic write fails after writing this many bytes of its temporary
    // file, as a full disk or a crash would.
    static void FailNextWriteAfterForTesting(size_t bytes);
};

}  // namespace gw
