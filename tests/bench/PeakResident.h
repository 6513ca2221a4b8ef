#pragma once
// The process's peak resident memory in mebibytes, as the bench programs report it (the
// process's own high-water mark: see platform/runtime/ProcessMemory.h).
//
// Usage:
//   std::printf("peak_rss_mb=%.1f", bench::PeakResidentMegabytes());

#include "platform/runtime/ProcessMemory.h"

namespace gw::bench {

inline double PeakResidentMegabytes() {
    return static_cast<double>(PeakResidentKiB()) / 1024.0;
}

}  // namespace gw::bench
