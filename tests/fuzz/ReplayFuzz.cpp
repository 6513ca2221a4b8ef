// The replay reader on any bytes: it never crashes, refuses with a reason, and what it
// accepts is a run the game can play (every number finite and in range) that writes back
// to the same bytes. The fuzzer rarely gets a checksum right, so each input is also read
// with its last eight bytes replaced by the checksum of the rest: that way the records
// behind the checksum are explored too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace gw;

namespace {

uint64_t Fnv(const uint8_t* data, size_t size) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ull;
    }
    return hash;
}

void CheckPlayable(const ReplayFile& replay) {
    FUZZ_CHECK(replay.version == kReplayVersion, "a replay of another version was accepted");
    FUZZ_CHECK(replay.gun >= -1 && replay.gun <= 2, "a gun that is none was accepted");
    FUZZ_CHECK(replay.records.size() <= kMaxReplayRecords, "more records than a replay holds");
    for (const InputRecord& r : replay.records) {
        FUZZ_CHECK(r.deltaSeconds >= 0.0 && r.deltaSeconds <= 1.0, "a frame time out of range");
        FUZZ_CHECK(std::isfinite(r.screenSize.x) && std::isfinite(r.screenSize.y) &&
                       r.screenSize.x >= 0.0f && r.screenSize.y >= 0.0f,
                   "a screen size out of range");
        FUZZ_CHECK(std::isfinite(r.padStick.x) && std::isfinite(r.padStick.y),
                   "a stick that is not a number");
        FUZZ_CHECK(r.events.size() <= kMaxReplayEvents, "more events than a frame holds");
        for (const InputEvent& e : r.events) {
            FUZZ_CHECK(static_cast<uint8_t>(e.type) <= static_cast<uint8_t>(InputEventType::KeyUp),
                       "an unknown event type");
            FUZZ_CHECK(static_cast<uint8_t>(e.key) < kKeyCount, "an unknown key");
            FUZZ_CHECK(e.pointerId >= 0 && e.pointerId <= 64, "a pointer out of range");
            FUZZ_CHECK(std::isfinite(e.position.x) && std::isfinite(e.position.y),
                       "a position that is not a number");
        }
    }
}

void ReadOne(const std::vector<uint8_t>& bytes) {
    ReplayFile replay;
    std::string error;
    if (!DecodeReplay(bytes.data(), bytes.size(), "fuzz.gwr", &replay, &error)) {
        FUZZ_CHECK(!error.empty(), "a refused replay comes without a reason");
        return;
    }
    CheckPlayable(replay);
    FUZZ_CHECK(EncodeReplay(replay) == bytes, "an accepted replay does not write back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    ReadOne(bytes);
    if (size >= 8) {
        const uint64_t sum = Fnv(data, size - 8);
        std::memcpy(bytes.data() + size - 8, &sum, 8);  // little-endian, as the file stores it
        ReadOne(bytes);
    }
    return 0;
}
