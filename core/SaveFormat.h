#pragma once
// The save file's encoding: the binary object-serialization stream that .NET's
// BinaryFormatter writes for one SaveData object, so the file stays readable by the tools
// players and support already have. We write exactly one fixed sequence of records:
//
//   header (0) | library (12) "Gunwake, ..." | class (5) "SaveData" with five Int32 members
//   | money, talentMoneySpent, selectedGun | reference (9) to object 3 | reference to object 4
//   | int array (15) #3 talentLevel | int array #4 gunLevel | end (11)
//
// The reader accepts what BinaryFormatter itself produces for that class (arrays inline or
// by reference, a null array, any array length) and refuses anything else with a message
// that names the byte offset and what was expected there. It never trusts a length field
// before checking it against the bytes that are left.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveData.h"

namespace gw {

// The code module named in the library record.
inline constexpr std::string_view kSaveModuleName = "Gunwake";
inline constexpr std::string_view kSaveLibraryName =
    "Gunwake, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// No real save comes near this; a bigger file is damaged and is not read into memory.
inline constexpr size_t kMaxSaveFileBytes = 64 * 1024;

std::vector<uint8_t> EncodeSaveData(const SaveData& data);

struct SaveDecodeResult {
    std::optional<SaveData> data;  // as stored: arrays keep their stored lengths
    std::string error;             // empty on success
    // What a decoded file held in another form than the game writes (members in another
    // order, other integer widths, bytes after the end): read as meant, and noted.
    std::vector<std::string> notes;
};

SaveDecodeResult DecodeSaveData(const std::vector<uint8_t>& bytes);

}  // namespace gw
