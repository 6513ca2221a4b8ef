#pragma once
// RGBA colour with components in 0..1.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gw {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);

    bool operator==(const Color&) const = default;
};

// Inline: particles call it for every live particle on every frame, and an out-of-line call
// passing two colours costs more than the arithmetic.
inline Color LerpColor(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace gw
