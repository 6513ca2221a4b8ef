#include "platform/runtime/StateHash.h"

#include <cmath>

namespace gw {

void StateHash::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        hash_ *= 0x100000001b3ull;
    }
}

void StateHash::Add(uint64_t value) {
    // Byte by byte from the low end: the same on every machine, whatever its byte order.
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    AddBytes(bytes, sizeof bytes);
}

void StateHash::Add(double value, float step) {
    if (!std::isfinite(value)) {
        // Tagged apart from every rounded number.
        Add(std::isnan(value) ? uint64_t{0x7ff8} : value > 0 ? uint64_t{0x7ff0} : uint64_t{0xfff0});
        Add(uint64_t{0xffffffffffffffffull});
        return;
    }
    const double steps = std::nearbyint(value / static_cast<double>(step));
    if (std::abs(steps) >= 9.0e18) {
        Add(value > 0 ? uint64_t{0x7fef} : uint64_t{0xffef});  // beyond counting in steps
        Add(static_cast<uint64_t>(std::abs(value) / 1.0e18));
        return;
    }
    // +0 and -0 (and a tiny negative that rounds to zero) are one state.
    Add(steps == 0.0 ? int64_t{0} : static_cast<int64_t>(steps));
}

void StateHash::Add(float value, float step) {
    Add(static_cast<double>(value), step);
}

void StateHash::Add(Vec2 value, float step) {
    Add(value.x, step);
    Add(value.y, step);
}

void StateHash::Add(Vec3 value, float step) {
    Add(value.x, step);
    Add(value.y, step);
    Add(value.z, step);
}

void StateHash::Add(std::string_view text) {
    Add(static_cast<uint64_t>(text.size()));
    AddBytes(text.data(), text.size());
}

std::string StateHash::Hex() const {
    return Hex(hash_);
}

std::string StateHash::Hex(uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i) {
        out[static_cast<size_t>(i)] = kDigits[value & 0xf];
        value >>= 4;
    }
    return out;
}

}  // namespace gw
