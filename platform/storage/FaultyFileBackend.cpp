/*
 * Keeps at most one planned fault and hands it to the real POSIX write through its per-step
 * callback, so the steps before the fault truly touch the disk. A newer plan replaces the older
 * one.
 */
#include "platform/storage/FaultyFileBackend.h"

namespace gw {

void FaultyFileBackend::FailNext(WriteStep step, WriteFault fault) {
    planned_ = Planned{step, fault, true};
}

void FaultyFileBackend::FailAlways(WriteStep step, WriteFault fault) {
    planned_ = Planned{step, fault, false};
}

void FaultyFileBackend::Heal() {
    planned_.reset();
}

bool FaultyFileBackend::Exists(const std::string& path) {
    return PosixFiles().Exists(path);
}

std::optional<uint64_t> FaultyFileBackend::Size(const std::string& path, std::string* error) {
    return PosixFiles().Size(path, error);
}

std::optional<std::vector<uint8_t>> FaultyFileBackend::Read(const std::string& path,
                                                            std::string* error) {
    return PosixFiles().Read(path, error);
}

bool FaultyFileBackend::WriteAtomic(const std::string& path, const std::vector<uint8_t>& data,
                                    std::string* error) {
    ++writes_;
    // The copy outlives the reset, so a one-time plan is spent by this write even if it ends
    // before reaching the planned step.
    const std::optional<Planned> plan = planned_;
    if (plan && plan->once) {
        planned_.reset();
    }
    return PosixWriteAtomic(path, data, error, [&](WriteStep step) {
        if (!plan || step != plan->step) {
            return WriteFault::None;
        }
        // Counted only when the planned step is reached.
        ++faults_;
        return plan->fault;
    });
}

bool FaultyFileBackend::Rename(const std::string& from, const std::string& to, std::string* error) {
    // Affects only direct renames; the one inside an atomic write fails through WriteStep::Rename.
    if (failRenames_) {
        if (error) {
            *error = "cannot rename '" + from + "': Read-only file system";
        }
        return false;
    }
    return PosixFiles().Rename(from, to, error);
}

std::vector<std::string> FaultyFileBackend::RemoveStaleTemporaries(const std::string& path) {
    return PosixFiles().RemoveStaleTemporaries(path);
}

std::string FaultyFileBackend::Timestamp() {
    return PosixFiles().Timestamp();
}

}  // namespace gw
