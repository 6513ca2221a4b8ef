#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace gw {
namespace {

std::string g_folderOverride;
std::optional<size_t> g_failAfter;

std::string Describe(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

std::string DefaultFolder() {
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

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string Storage::DataFolderPath() {
    std::string folder = g_folderOverride.empty() ? DefaultFolder() : g_folderOverride;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string Storage::DataFolder() {
    const std::string folder = DataFolderPath();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

void Storage::SetDataFolder(std::string folder) {
    g_folderOverride = std::move(folder);
}

bool Storage::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::optional<Bytes> Storage::ReadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) {
            *error = Describe("cannot open", path);
        }
        return std::nullopt;
    }
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) {
            *error = Describe("cannot read", path);
        }
        return std::nullopt;
    }
    return data;
}

bool Storage::WriteFileAtomic(const std::string& path, const std::string& text,
                              std::string* error) {
    return WriteFileAtomic(path, Bytes(text.begin(), text.end()), error);
}

bool Storage::WriteFileAtomic(const std::string& path, const Bytes& data, std::string* error) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) {
            *error = Describe("cannot create", temp);
        }
        return false;
    }
    size_t toWrite = data.size();
    bool injectedFailure = false;
    if (g_failAfter) {
        toWrite = std::min(toWrite, *g_failAfter);
        injectedFailure = true;
        g_failAfter.reset();
    }
    bool ok = WriteAll(fd, data.data(), toWrite);
    if (injectedFailure) {
        errno = ENOSPC;
        ok = false;
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok && error) {
        *error = Describe("cannot write", temp);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        if (error) {
            *error = Describe("cannot close", temp);
        }
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) {
            *error = Describe("cannot replace", path);
        }
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lives in the folder's entry; flush that too where we can.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool Storage::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        if (error) {
            *error = Describe("cannot rename", from);
        }
        return false;
    }
    return true;
}

void Storage::FailNextWriteAfterForTesting(size_t bytes) {
    g_failAfter = bytes;
}

}  // namespace gw
