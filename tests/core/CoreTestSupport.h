#pragma once
// A fresh data folder per test, and the shared static state put back to program start.

#include <cstdint>
#include <string>
#include <vector>

#include "core/SaveData.h"

namespace gw::test {

class TempDataFolder {
  public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Names of the files in the folder, sorted.
    std::vector<std::string> Files() const;

  private:
    std::string path_;
};

// GlobalVar, GamePause and GameManager::instance as a new process finds them.
void ResetCoreStatics();

std::vector<uint8_t> ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes);
std::string Hex(const std::vector<uint8_t>& bytes);
// A save record with every field given.
SaveData Record(int32_t money, int32_t spent, int32_t gun, std::vector<int32_t> talents,
                std::vector<int32_t> guns);

}  // namespace gw::test
