// Every file-system call of the game's storage: POSIX open, write, fsync, rename, stat.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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

// Temporary files are "<file>.tmp-<pid>-<n>": each writer has its own, so the game and
// `gunwake save write` never fill one file together, and a leftover names its writer.
constexpr const char* kTempMark = ".tmp";

std::string TemporaryName(const std::string& path) {
    static unsigned serial = 0;
    return path + kTempMark + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

// Whether the writer named by a temporary's suffix ("-<pid>-<n>") may still be writing it.
// This process writes on one thread and only inside a call, so its own leftovers are
// stale whenever anyone asks; a name without a process id is stale too.
bool WriterIsAlive(const std::string& suffix) {
    if (suffix.size() < 2 || suffix[0] != '-') {
        return false;
    }
    const pid_t pid = static_cast<pid_t>(std::strtol(suffix.c_str() + 1, nullptr, 10));
    if (pid <= 0 || pid == ::getpid()) {
        return false;
    }
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

class PosixFileBackend final : public FileBackend {
  public:
    // Anything at the path counts, a link to nothing too: it is not ours to replace unseen.
    bool Exists(const std::string& path) override {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0;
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
        return PosixWriteAtomic(path, data, error, {});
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

    std::vector<std::string> RemoveStaleTemporaries(const std::string& path) override {
        std::vector<std::string> removed;
        const std::string folder = FolderOf(path);
        const std::string prefix = path.substr(path.find_last_of('/') + 1) + kTempMark;
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) {
            return removed;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.rfind(prefix, 0) != 0 || WriterIsAlive(name.substr(prefix.size()))) {
                continue;
            }
            const std::string full = folder + "/" + name;
            if (::unlink(full.c_str()) == 0) {
                removed.push_back(full);
            }
        }
        ::closedir(dir);
        return removed;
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

bool PosixWriteAtomic(const std::string& path, const std::vector<uint8_t>& data, std::string* error,
                      const WriteFaultAt& faultAt) {
    const auto fault = [&](WriteStep step) { return faultAt ? faultAt(step) : WriteFault::None; };
    const auto say = [&](const std::string& what, const std::string& where) {
        if (error) {
            *error = Describe(what, where);
        }
    };
    // A stop leaves the disk as a killed process would: nothing after it runs, nothing is
    // cleaned up.
    const auto stopped = [&](const char* step) {
        if (error) {
            *error = std::string("stopped before ") + step;
        }
        return false;
    };
    const std::string temp = TemporaryName(path);

    WriteFault f = fault(WriteStep::CreateTemporary);
    if (f == WriteFault::Stop) {
        return stopped("creating the temporary file");
    }
    const int fd = f == WriteFault::Fail
                       ? (errno = EACCES, -1)
                       : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        say("cannot create", temp);
        return false;
    }
    const auto abandon = [&](const std::string& what, const std::string& where) {
        say(what, where);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };

    size_t toWrite = data.size();
    bool injectedFailure = false;
    if (g_posixFailAfter) {
        toWrite = std::min(toWrite, *g_posixFailAfter);
        injectedFailure = true;
        g_posixFailAfter.reset();
    }
    f = fault(WriteStep::Write);
    if (f != WriteFault::None) {
        // Half the bytes reach the file first, as when the disk fills or the power goes
        // in the middle.
        toWrite = std::min(toWrite, data.size() / 2);
    }
    const bool wrote = WriteAll(fd, data.data(), toWrite);
    if (f == WriteFault::Stop) {
        ::close(fd);
        return stopped("the temporary file was written whole");
    }
    if (!wrote || injectedFailure || f == WriteFault::Fail) {
        if (wrote) {
            errno = ENOSPC;
        }
        return abandon("cannot write", temp);
    }

    f = fault(WriteStep::Flush);
    if (f == WriteFault::Stop) {
        ::close(fd);
        return stopped("flushing the temporary file");
    }
    if (f == WriteFault::Fail ? (errno = EIO, true) : ::fsync(fd) != 0) {
        return abandon("cannot write", temp);
    }
    if (::close(fd) != 0) {
        say("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    }

    f = fault(WriteStep::Rename);
    if (f == WriteFault::Stop) {
        return stopped("replacing the file");
    }
    if (f == WriteFault::Fail ? (errno = EACCES, true)
                              : ::rename(temp.c_str(), path.c_str()) != 0) {
        say("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }

    // The rename itself lives in the folder's entry; flush that too where we can. The new
    // file is in place either way, so a folder that cannot be flushed is no failure.
    f = fault(WriteStep::FlushFolder);
    if (f == WriteFault::Stop) {
        return stopped("flushing the folder");
    }
    if (f == WriteFault::None) {
        const int dirFd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return true;
}

FileBackend& PosixFiles() {
    static PosixFileBackend backend;
    return backend;
}

void FailNextPosixWriteAfterForTesting(size_t bytes) {
    g_posixFailAfter = bytes;
}

}  // namespace gw
