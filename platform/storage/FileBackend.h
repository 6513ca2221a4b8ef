#pragma once
// What Storage asks of the operating system: the one seam between the game's files and
// the platform's. The POSIX backend (PosixFileBackend.cpp) holds every write, flush and
// rename; a browser build would put its own persistent file system behind the same calls,
// and tests put a fixed clock behind Timestamp().

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gw {

class FileBackend {
  public:
    virtual ~FileBackend() = default;
    virtual bool Exists(const std::string& path) = 0;
    // The size of a file, or nothing (with `error`) when it cannot be read.
    virtual std::optional<uint64_t> Size(const std::string& path, std::string* error) = 0;
    virtual std::optional<std::vector<uint8_t>> Read(const std::string& path,
                                                     std::string* error) = 0;
    // A temporary file beside `path`, flushed to disk, renamed over `path`, and the
    // folder's entry flushed: a crash or a full disk leaves the old file or the new one.
    virtual bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& data,
                             std::string* error) = 0;
    virtual bool Rename(const std::string& from, const std::string& to, std::string* error) = 0;
    // Removes the temporary files that atomic writes of `path` left behind when their
    // process was killed mid-write (never one a living writer is still filling); the
    // names removed.
    virtual std::vector<std::string> RemoveStaleTemporaries(const std::string& path) = 0;
    // Local wall-clock time as "YYYYMMDD-HHMMSS", for names people read (never for rules).
    virtual std::string Timestamp() = 0;
};

// The backend of Linux, Android and the browser's POSIX layer.
FileBackend& PosixFiles();
// Its next atomic write fails after this many bytes of the temporary file.
void FailNextPosixWriteAfterForTesting(size_t bytes);

// The steps of an atomic write, in order.
enum class WriteStep { CreateTemporary, Write, Flush, Rename, FlushFolder };
// What happens at a step: it runs, its system call fails (as a full disk or a read-only
// folder would make it), or the process stops right there (killed, or the power gone),
// leaving the disk as it is at that moment.
enum class WriteFault { None, Fail, Stop };
using WriteFaultAt = std::function<WriteFault(WriteStep)>;

// The POSIX backend's atomic write with `faultAt` asked before each step: the seam through
// which FaultyFileBackend (tests) reaches every step of the real sequence.
bool PosixWriteAtomic(const std::string& path, const std::vector<uint8_t>& data, std::string* error,
                      const WriteFaultAt& faultAt);

}  // namespace gw
