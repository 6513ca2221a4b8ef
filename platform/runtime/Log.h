#pragma once
// The runtime's log. Messages go to standard error; a LogCapture collects them instead,
// so tests can read what the game wrote.
//
// Usage:
//   Log::Error("CurState is out range");
//   LogCapture capture;  ...  capture.Contains(LogLevel::Error, "out range")

#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    // Info lines are dropped unless verbose; warnings and errors always show.
    static void SetVerbose(bool verbose);
    // Warnings or errors written since the start, captured ones too.
    static int Written(LogLevel level);
};

// While one exists, every message is stored in it (the newest capture wins) and not printed.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

  private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* previous_;
};

}  // namespace gw
