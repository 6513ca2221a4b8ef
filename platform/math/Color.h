#pragma once
// RGBA colour with components in 0..1.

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

Color LerpColor(Color a, Color b, float t);

}  // namespace gw
