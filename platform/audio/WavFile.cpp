/*
 * Encodes float samples as a 44-byte RIFF header followed by one little-endian 16-bit word per
 * sample. The size fields are worked out from the sample count before anything is written, so the
 * stream never seeks back. The stream is checked after opening and again after the final flush.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace gw {
namespace {

void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

int WavSample(float sample) {
    // lround rounds halves away from zero: 0.5 gives 16383.5 and so 16384, while 2.0 is clamped
    // first and gives 32767.
    return static_cast<int>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate,
              std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) {
            *error = "cannot write '" + path + "'";
        }
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The 36 covers the header bytes after this field; three samples give 6 data bytes and 42
    // here.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(WavSample(s))));
    }
    // Flushing first makes a failure on still buffered bytes visible to the check below.
    out.flush();
    if (!out) {
        if (error) {
            *error = "writing '" + path + "' failed";
        }
        return false;
    }
    return true;
}

}  // namespace gw
