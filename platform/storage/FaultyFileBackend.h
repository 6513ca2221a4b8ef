#pragma once
// A backend that makes the real POSIX atomic write go wrong at a chosen step, for tests of
// everything that saves: a system call that fails (a full disk, a read-only folder) or a
// process that stops dead between two steps (killed, or the power gone). Reads, renames
// and clean-ups go to the POSIX backend unchanged.
//
// Usage:
//   FaultyFileBackend files;
//   Storage::SetBackendForTesting(&files);
//   files.FailNext(WriteStep::Rename, WriteFault::Stop);   // one write stops there
//   files.FailAlways(WriteStep::Write);                    // the disk is full ...
//   files.Heal();                                          // ... until now
//   Storage::SetBackendForTesting(nullptr);

#include <optional>
#include <string>
#include <vector>

#include "platform/storage/FileBackend.h"

namespace gw {

class FaultyFileBackend final : public FileBackend {
  public:
    // The next atomic write meets `fault` at `step`; the writes after it run normally.
    void FailNext(WriteStep step, WriteFault fault = WriteFault::Fail);
    // Every atomic write meets `fault` at `step` until Heal().
    void FailAlways(WriteStep step, WriteFault fault = WriteFault::Fail);
    void Heal();
    // Renames (moving a damaged file aside) fail while set, as on a read-only folder.
    void FailRenames(bool fail) { failRenames_ = fail; }
    // Atomic writes asked for so far, and how many of them were made to go wrong.
    int Writes() const { return writes_; }
    int Faults() const { return faults_; }

    bool Exists(const std::string& path) override;
    std::optional<uint64_t> Size(const std::string& path, std::string* error) override;
    std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string* error) override;
    bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& data,
                     std::string* error) override;
    bool Rename(const std::string& from, const std::string& to, std::string* error) override;
    std::vector<std::string> RemoveStaleTemporaries(const std::string& path) override;
    std::string Timestamp() override;

  private:
    struct Planned {
        WriteStep step;
        WriteFault fault;
        bool once;
    };
    std::optional<Planned> planned_;
    int writes_ = 0;
    int faults_ = 0;
    bool failRenames_ = false;
};

}  // namespace gw
