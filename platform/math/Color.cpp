/*
 * Converts 8-bit channels and hex strings to float colours; hex parsing collects bytes and ends in
 * FromBytes, so both give identical values.
 */
#include "platform/math/Color.h"

namespace gw {

Color Color::FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return std::nullopt;
    }
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // Alpha starts opaque, and the six-digit form never overwrites it.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // i steps over digit pairs after the '#': "#FF8000" fills bytes 0 to 2 with 255, 128 and 0.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = nibble(hex[i + 1]);
        const int lo = i + 2 < hex.size() ? nibble(hex[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace gw
