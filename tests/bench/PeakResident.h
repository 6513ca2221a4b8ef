#pragma once
// The process's peak resident memory in mebibytes, as the bench programs report it.
//
// The high-water mark of the process's own memory (VmHWM): getrusage's ru_maxrss would do
// on a process started from a small shell, but it carries over the parent's peak through
// fork and exec, so a bench started from a large harness (a script's interpreter, a test
// runner) would report the harness's size instead of its own. getrusage is the fallback
// where /proc is missing.
//
// Usage:
//   std::printf("peak_rss_mb=%.1f", bench::PeakResidentMegabytes());

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gw::bench {

inline double PeakResidentMegabytes() {
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kib = -1;
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                kib = std::strtol(line + 6, nullptr, 10);
                break;
            }
        }
        std::fclose(status);
        if (kib >= 0) {
            return static_cast<double>(kib) / 1024.0;
        }
    }
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? static_cast<double>(usage.ru_maxrss) / 1024.0
                                               : 0.0;  // kibibytes on Linux
}

}  // namespace gw::bench
