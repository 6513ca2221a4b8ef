#pragma once
// The process's memory as the bot's line, its soak counts and the benchmarks report it.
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

// Resident memory now, in kibibytes (0 where the system does not say).
int64_t ResidentKiB();

// What the C heap holds now (in use plus mapped blocks), in kibibytes; 0 where the C
// library cannot say.
int64_t HeapKiB();

}  // namespace gw
