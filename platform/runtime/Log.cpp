/*
 * Counts warnings and errors, then sends each message to one place: the innermost capture, or
 * standard error. Captures form a chain through a global pointer: each remembers the one it
 * replaced and puts it back when it goes, so they must end in the reverse order of their creation.
 */
#include "platform/runtime/Log.h"

#include <atomic>
#include <cstdio>

namespace gw {
namespace {
LogCapture* g_capture = nullptr;
bool g_verbose = false;
// Atomic: the audio device's thread may log too.
std::atomic<int> g_warnings{0};
std::atomic<int> g_errors{0};

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) {
        g_warnings.fetch_add(1, std::memory_order_relaxed);
    } else if (level == LogLevel::Error) {
        g_errors.fetch_add(1, std::memory_order_relaxed);
    }
    // A capture takes info lines even when verbose is off, since this comes before the verbosity
    // check.
    if (g_capture) {
        g_capture->entries_.push_back({level, std::string(text)});
        return;
    }
    if (level == LogLevel::Info && !g_verbose) {
        return;
    }
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "gunwake: %s: %.*s\n", LevelName(level), static_cast<int>(text.size()),
                 text.data());
}

// Info lines are not counted, so asking for them gives 0.
int Log::Written(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return g_warnings.load(std::memory_order_relaxed);
        case LogLevel::Error:
            return g_errors.load(std::memory_order_relaxed);
        case LogLevel::Info:
            break;
    }
    return 0;
}

void Log::SetVerbose(bool verbose) {
    g_verbose = verbose;
}

LogCapture::LogCapture() : previous_(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = previous_;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const LogEntry& e : entries_) {
        if (e.level == level && e.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const LogEntry& e : entries_) {
        n += e.level == level ? 1 : 0;
    }
    return n;
}

}  // namespace gw
