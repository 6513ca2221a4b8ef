/*
 * Turns a recorded run into one checksummed block of bytes and back, and moves that block to and
 * from disk. EncodeReplay appends the fields in a fixed order through Writer, and DecodeReplay
 * takes them in the same order through Reader, so the two must change together. Decoding tests the
 * checksum before it uses any field, then holds counts, flags and coordinates to ranges.
 * WriteReplayFile and ReadReplayFile add the file handling and size limits around that pair.
 * ContentChecksum stands apart: its result is carried in the header and not compared here.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace gw {
namespace {

constexpr char kMagic[8] = {'G', 'W', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Passing an earlier result as `hash` carries on from it, so data fed in pieces hashes like one
// block. A size of zero returns `hash` unchanged.
uint64_t Fnv(const uint8_t* data, size_t size, uint64_t hash = kFnvOffset) {
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * kFnvPrime;
    }
    return hash;
}

// Appends values one after another without padding, so the bytes do not depend on how a struct is
// laid out in memory.
class Writer {
  public:
    std::vector<uint8_t> bytes;
    template <class T>
    void Put(T value) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        // Keeps the stored order the same on every machine: a uint32_t of 1 is written as 01 00 00
        // 00.
        if constexpr (std::endian::native == std::endian::big) {
            std::reverse(std::begin(raw), std::end(raw));
        }
        bytes.insert(bytes.end(), std::begin(raw), std::end(raw));
    }
};

// Borrows the bytes, so they must outlive it. `at_` never passes `size_`, which keeps the unsigned
// subtractions in Get and Left from wrapping around.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    bool Get(T* value) {
        // A field that does not fit whole is refused with `at_` and `value` untouched.
        if (size_ - at_ < sizeof(T)) {
            return false;
        }
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, data_ + at_, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) {
            std::reverse(std::begin(raw), std::end(raw));
        }
        std::memcpy(value, raw, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    size_t Left() const { return size_ - at_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Zero keeps the previous frame's size; anything else is a drawable a window can have.
bool ScreenSizeFits(Vec2 size) {
    // NaN fails every one of these comparisons, so it is refused along with negative sizes and
    // 0.5. Each side is judged alone: 0 by 720 passes.
    const auto fits = [](float v) { return v == 0.0f || (v >= 1.0f && v <= kMaxReplayScreen); };
    return fits(size.x) && fits(size.y);
}

// Returns false so that a caller can report and leave in one statement; `error` may be null.
bool Fail(std::string* error, const std::string& why) {
    if (error) {
        *error = why;
    }
    return false;
}

}  // namespace

uint64_t ContentChecksum(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no defined order, so without the sort the same folder could give
    // different hashes.
    std::sort(files.begin(), files.end());
    uint64_t hash = kFnvOffset;
    std::vector<char> buffer(1 << 16);
    for (const fs::path& file : files) {
        // A relative path with forward slashes makes the hash independent of where the folder
        // lies, while a renamed file still changes it.
        const std::string name = fs::relative(file, folder, ec).generic_string();
        hash = Fnv(reinterpret_cast<const uint8_t*>(name.data()), name.size(), hash);
        std::ifstream in(file, std::ios::binary);
        // The last read of a file comes up short and ends the loop, but its bytes are still
        // hashed: 70000 bytes are taken as 65536 and then 4464.
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            hash = Fnv(reinterpret_cast<const uint8_t*>(buffer.data()),
                       static_cast<size_t>(in.gcount()), hash);
        }
    }
    return hash;
}

// A record takes 35 bytes plus 14 for each event, so one with two events takes 63. A run without
// records is 40 bytes: 32 up to the record count and 8 of checksum.
std::vector<uint8_t> EncodeReplay(const ReplayFile& replay) {
    Writer w;
    w.bytes.insert(w.bytes.end(), std::begin(kMagic), std::end(kMagic));
    w.Put<uint32_t>(replay.version);
    w.Put<uint32_t>(replay.seed);
    w.Put<int32_t>(replay.gun);
    w.Put<uint64_t>(replay.contentChecksum);
    w.Put<uint32_t>(static_cast<uint32_t>(replay.records.size()));
    for (const InputRecord& r : replay.records) {
        w.Put<int64_t>(r.frame);
        w.Put<double>(r.deltaSeconds);
        w.Put<float>(r.screenSize.x);
        w.Put<float>(r.screenSize.y);
        w.Put<uint8_t>(
            static_cast<uint8_t>((r.focused ? 1 : 0) | (r.visible ? 2 : 0) | (r.quit ? 4 : 0)));
        w.Put<float>(r.padStick.x);
        w.Put<float>(r.padStick.y);
        // Events past the limit are dropped, and the count written is the reduced one, so it
        // agrees with the events that follow and fits a uint16_t.
        const size_t events = std::min<size_t>(r.events.size(), kMaxReplayEvents);
        w.Put<uint16_t>(static_cast<uint16_t>(events));
        for (size_t i = 0; i < events; ++i) {
            const InputEvent& e = r.events[i];
            w.Put<uint8_t>(static_cast<uint8_t>(e.type));
            w.Put<int32_t>(e.pointerId);
            w.Put<uint8_t>(static_cast<uint8_t>(e.key));
            w.Put<float>(e.position.x);
            w.Put<float>(e.position.y);
        }
    }
    // The hash is computed before Put appends it, so it covers everything but itself.
    w.Put<uint64_t>(Fnv(w.bytes.data(), w.bytes.size()));
    return std::move(w.bytes);
}

bool WriteReplayFile(const std::string& path, const ReplayFile& replay, std::string* error) {
    // DecodeReplay refuses a longer run, so it is turned down before anything is encoded or
    // written.
    if (replay.records.size() > kMaxReplayRecords) {
        return Fail(error, "the run is longer than a replay holds");
    }
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    // Written beside and renamed, so a crash never leaves half a replay under the name.
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return Fail(error, "cannot write the replay file '" + path + "'");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        return Fail(error, "cannot write the replay file '" + path + "': " + ec.message());
    }
    return true;
}

bool ReadReplayFile(const std::string& path, ReplayFile* replay, std::string* error) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        return Fail(error, "cannot read the replay file '" + path + "': " + ec.message());
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxReplayBytes) {
        return Fail(error, "the replay file '" + path + "' is larger than any replay");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    {
        std::ifstream in(path, std::ios::binary);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Catches a file that shrank after its size was asked for. An empty file gets past this
        // and is refused by DecodeReplay.
        if (!in || static_cast<uintmax_t>(in.gcount()) != size) {
            return Fail(error, "cannot read the replay file '" + path + "'");
        }
    }
    return DecodeReplay(bytes.data(), bytes.size(), path, replay, error);
}

bool DecodeReplay(const uint8_t* data, size_t size, const std::string& path, ReplayFile* replay,
                  std::string* error) {
    const std::string damaged = "the replay file '" + path + "' is damaged: ";
    // The size test stands first because the memcmp and each `size - 8` below rely on at least 16
    // bytes: 8 of magic and 8 of checksum.
    if (size < sizeof kMagic + 8 || std::memcmp(data, kMagic, sizeof kMagic)) {
        return Fail(error, "'" + path + "' is not a replay file");
    }
    Reader tail(data + size - 8, 8);
    uint64_t stored = 0;
    tail.Get(&stored);
    if (stored != Fnv(data, size - 8)) {
        return Fail(error, damaged + "its checksum does not match");
    }
    // Covers only what lies between the magic and the checksum, so a record cannot take checksum
    // bytes for its own.
    Reader r(data + sizeof kMagic, size - sizeof kMagic - 8);
    // Filled here and moved to the caller after the last check, so a failure leaves `*replay` as
    // it was.
    ReplayFile file;
    uint32_t count = 0;
    if (!r.Get(&file.version)) {
        return Fail(error, damaged + "it ends in its header");
    }
    // Checked before the other fields are read, because another version may lay them out
    // differently.
    if (file.version != kReplayVersion) {
        return Fail(error, "the replay file '" + path + "' is of version " +
                               std::to_string(file.version) + "; this game plays version " +
                               std::to_string(kReplayVersion));
    }
    if (!r.Get(&file.seed) || !r.Get(&file.gun) || !r.Get(&file.contentChecksum) ||
        !r.Get(&count)) {
        return Fail(error, damaged + "it ends in its header");
    }
    if (count > kMaxReplayRecords || file.gun < -1 || file.gun > 2) {
        return Fail(error, damaged + "its header is out of range");
    }
    // The smallest record is 35 bytes: a count that cannot fit is refused before any memory
    // is reserved for it.
    if (count > r.Left() / 35) {
        return Fail(error, damaged + "it holds fewer records than it says");
    }
    file.records.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        InputRecord& rec = file.records[i];
        uint8_t flags = 0;
        uint16_t events = 0;
        if (!r.Get(&rec.frame) || !r.Get(&rec.deltaSeconds) || !r.Get(&rec.screenSize.x) ||
            !r.Get(&rec.screenSize.y) || !r.Get(&flags) || !r.Get(&rec.padStick.x) ||
            !r.Get(&rec.padStick.y) || !r.Get(&events)) {
            return Fail(error, damaged + "record " + std::to_string(i) + " is cut short");
        }
        // A screen no window has, or a value that is not a number, would reach the input
        // and the player's movement as it is (a stick of NaN moves the player to NaN).
        if (events > kMaxReplayEvents || flags > 7 || !(rec.deltaSeconds >= 0.0) ||
            rec.deltaSeconds > 1.0 || !ScreenSizeFits(rec.screenSize) ||
            !std::isfinite(rec.padStick.x) || !std::isfinite(rec.padStick.y)) {
            return Fail(error, damaged + "record " + std::to_string(i) + " is out of range");
        }
        rec.focused = (flags & 1) != 0;
        rec.visible = (flags & 2) != 0;
        rec.quit = (flags & 4) != 0;
        rec.events.resize(events);
        for (InputEvent& e : rec.events) {
            uint8_t type = 0;
            uint8_t key = 0;
            if (!r.Get(&type) || !r.Get(&e.pointerId) || !r.Get(&key) || !r.Get(&e.position.x) ||
                !r.Get(&e.position.y)) {
                return Fail(error, damaged + "record " + std::to_string(i) + " is cut short");
            }
            // The raw bytes are tested before the casts below, so no event gets a type past KeyUp
            // or a key outside `kKeyCount`.
            if (type > static_cast<uint8_t>(InputEventType::KeyUp) || key >= kKeyCount ||
                e.pointerId < 0 || e.pointerId > 64 || !std::isfinite(e.position.x) ||
                !std::isfinite(e.position.y)) {
                return Fail(error, damaged + "record " + std::to_string(i) + " is out of range");
            }
            e.type = static_cast<InputEventType>(type);
            e.key = static_cast<Key>(key);
        }
    }
    // Leftover bytes mean that the counts and the data disagree, even though the checksum matched.
    if (r.Left() != 0) {
        return Fail(error, damaged + "it has bytes after its last record");
    }
    *replay = std::move(file);
    return true;
}

}  // namespace gw
