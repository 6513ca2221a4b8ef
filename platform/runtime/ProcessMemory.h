#pragma once
// The process's peak resident memory, as the bot's line and the benchmarks report it.
//
// Usage:
//   std::printf("peak %lld KiB", static_cast<long long>(PeakResidentKiB()));

#include <cstdint>

namespace gw {

// The process's own high-water mark (VmHWM), in kibibytes: getrusage's ru_maxrss carries
// the parent's peak over fork and exec, so a game started from a large test runner or a
// script's interpreter would report the runner's size. getrusage is the fallback where
// /proc is missing; 0 when neither answers.
int64_t PeakResidentKiB();

}  // namespace gw
