#pragma once
// A replay file: the input records of one run with what it takes to play them again the
// same way (the seed, the gun carried, the content the run was played with), so a player's
// report can be replayed exactly through Tick().
//
// Layout, little-endian: "GWREPLAY", version (u32), seed (u32), gun (i32, -1: the saved
// one), content checksum (u64), record count (u32), the records, and a checksum (u64,
// FNV-1a) of every byte before it. A record: frame (i64), seconds (f64), screen size (2 f32),
// flags (u8: focused, visible, quit), the pad stick (2 f32), event count (u16), then per
// event its type (u8), pointer (i32), key (u8) and position (2 f32). Reading checks the
// size before every field and every count against a limit, so a damaged or hostile file
// is refused with a reason, never read past its end.
//
// Usage:
//   ReplayFile replay{kReplayVersion, seed, gun, ContentChecksum(ContentFolder()), records};
//   if (!WriteReplayFile(path, replay, &error)) ...
//   if (!ReadReplayFile(path, &replay, &error)) ...   // error says what is wrong

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputRecord.h"

namespace gw {

inline constexpr uint32_t kReplayVersion = 1;
// Limits that no real run reaches: a day of frames at 60 a second, a busy frame of events.
inline constexpr uint32_t kMaxReplayRecords = 60u * 60u * 60u * 24u;
inline constexpr uint32_t kMaxReplayEvents = 1024;
inline constexpr uintmax_t kMaxReplayBytes = 512ull * 1024ull * 1024ull;
inline constexpr float kMaxReplayScreen = 16384.0f;  // pixels a side

struct ReplayFile {
    uint32_t version = kReplayVersion;
    uint32_t seed = 0;
    int32_t gun = -1;
    uint64_t contentChecksum = 0;
    std::vector<InputRecord> records;
};

// FNV-1a over every file of the content folder (relative paths and bytes, in path order).
uint64_t ContentChecksum(const std::string& folder);

bool WriteReplayFile(const std::string& path, const ReplayFile& replay, std::string* error);
// False with the reason when the file cannot be read, is damaged, or is of another version.
bool ReadReplayFile(const std::string& path, ReplayFile* replay, std::string* error);

// The file's bytes and back; `path` only names the file in the reason.
std::vector<uint8_t> EncodeReplay(const ReplayFile& replay);
bool DecodeReplay(const uint8_t* data, size_t size, const std::string& path, ReplayFile* replay,
                  std::string* error);

}  // namespace gw
