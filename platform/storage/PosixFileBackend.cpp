// Every file-system call of the game's storage: POSIX open, write, fsync, rename, stat.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/storage/FileBackend.h"

namespace gw {
namespace {

std::optional<size_t> g_posixFailAfter;

std::string Describe(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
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

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

class PosixFileBackend final : public FileBackend {
  public:
    bool Exists(const std::string& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0;
    }

    std::optional<uint64_t> Size(const std::string& path, std::string* error) override {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            if (error) {
                *error = Describe("cannot read the size of", path);
            }
            return std::nullopt;
        }
        return static_cast<uint64_t>(info.st_size);
    }

    std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string* error) override {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            if (error) {
                *error = Describe("cannot open", path);
            }
            return std::nullopt;
        }
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        if (in.bad()) {
            if (error) {
                *error = Describe("cannot read", path);
            }
            return std::nullopt;
        }
        return data;
    }

    bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& data,
                     std::string* error) override {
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
        if (g_posixFailAfter) {
            toWrite = std::min(toWrite, *g_posixFailAfter);
            injectedFailure = true;
            g_posixFailAfter.reset();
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
        const int dirFd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return true;
    }

    bool Rename(const std::string& from, const std::string& to, std::string* error) override {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            if (error) {
                *error = Describe("cannot rename", from);
            }
            return false;
        }
        return true;
    }

    std::string Timestamp() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        return stamp;
    }
};

}  // namespace

FileBackend& PosixFiles() {
    static PosixFileBackend backend;
    return backend;
}

void FailNextPosixWriteAfterForTesting(size_t bytes) {
    g_posixFailAfter = bytes;
}

}  // namespace gw
