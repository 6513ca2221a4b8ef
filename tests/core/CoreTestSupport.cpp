/*
 * Gives a core test its own folder on disk and puts shared static state back, so that tests do not
 * see each other's leftovers. TempDataFolder first points Storage at the new folder and then
 * reloads Preferences; the other order would reload from the previous place. The free functions
 * read, write and print raw bytes and build save records.
 */
#include "core/CoreTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/GameManager.h"
#include "core/GamePause.h"
#include "core/GlobalVar.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

namespace gw::test {

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gw-core-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string itself, so path_ can be taken from
    // it only after this call.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
    Storage::SetDataFolder(path_);
    Preferences::Reload();
}

TempDataFolder::~TempDataFolder() {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(path_, ec);
    Storage::SetDataFolder("");
}

std::vector<std::string> TempDataFolder::Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The generator's seed is not put back here; tests that set one call GlobalVar::ClearSeed
// themselves.
void ResetCoreStatics() {
    GlobalVar::paused = false;
    GlobalVar::playerDead = false;
    GlobalVar::playerLevel = 1;
    GlobalVar::money = 0;
    GamePause::isUnpausing = false;
    GamePause::time = 0.0f;
    GamePause::ClearHolders();
    GameManager::instance.Reset();
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    char buffer[4];
    for (uint8_t b : bytes) {
        // Two digits, a space and the terminator fill the four bytes. The bytes 0A and FF give "0A
        // FF" once the last space is dropped below.
        std::snprintf(buffer, sizeof buffer, "%02X ", b);
        out += buffer;
    }
    if (!out.empty()) {
        out.pop_back();
    }
    return out;
}

SaveData Record(int32_t money, int32_t spent, int32_t gun, std::vector<int32_t> talents,
                std::vector<int32_t> guns) {
    SaveData d;
    d.money = money;
    d.talentMoneySpent = spent;
    d.selectedGun = gun;
    d.talentLevel = std::move(talents);
    d.gunLevel = std::move(guns);
    return d;
}

}  // namespace gw::test
