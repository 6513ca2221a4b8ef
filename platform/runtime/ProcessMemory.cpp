/*
 * Reads the process's memory figures from /proc, getrusage and the C heap's own statistics, and
 * gives them all in kibibytes. The functions share no state, and each answers 0 when its sources
 * fail.
 */
#include "platform/runtime/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
// mallinfo2 is glibc's (2.33 on); the headers above say whether this is glibc.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gw {

int64_t PeakResidentKiB() {
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kib = -1;
        while (std::fgets(line, sizeof line, status)) {
            // For a line such as "VmHWM: 5120 kB", skipping the six characters of the key leaves
            // strtol the blanks and the number, and it stops at the unit.
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                kib = std::strtol(line + 6, nullptr, 10);
                break;
            }
        }
        std::fclose(status);
        if (kib >= 0) {
            return kib;
        }
    }
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    return static_cast<int64_t>(usage.ru_maxrss);  // kibibytes on Linux
}

int64_t ResidentKiB() {
    // The second field of statm: resident pages.
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) {
        return 0;
    }
    long long total = 0;
    long long resident = 0;
    const int read = std::fscanf(file, "%lld %lld", &total, &resident);
    std::fclose(file);
    const long page = sysconf(_SC_PAGESIZE);
    // With pages of 4096 bytes, 2560 resident pages come to 2560 * 4096 / 1024 = 10240 KiB.
    return read == 2 && page > 0 ? resident * page / 1024 : 0;
}

int64_t HeapKiB() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

}  // namespace gw
