#pragma once
// The preference store: integer values by key, kept in memory and written to
// "prefs.json" in the data folder by Flush(), atomically, so a crash keeps the last flush.
//
// Usage:
//   Preferences::SetInt("Joystickfollower", 0);
//   Preferences::Flush();
//   Preferences::GetInt("Joystickfollower", 1);

#include <map>
#include <string>

namespace gw {

class Preferences {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Writes every value to disk; false (and a logged line) when the write failed.
    static bool Flush();
    // Drops what is in memory and reads the file again, as a restart would.
    static void Reload();
    static std::string FilePath();
};

}  // namespace gw
