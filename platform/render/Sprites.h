#pragma once
// Names of the built-in sprites an Image can show. There is no bought art: every sprite
// is a shape the renderer draws with smooth edges, or a glyph of the game's font.
//
//   ""             a plain rectangle
//   "rounded"      a rectangle with corners rounded by a fifth of its shorter side
//   "round"        fully rounded ends: a pill, or a circle on a square rectangle
//   "glyph:<c>"    the font glyph <c> (UTF-8) fitted into the rectangle: icons such as
//                  "glyph:★", "glyph:♥", "glyph:⚡"
// An unknown name draws a plain rectangle and logs one warning naming the sprite.

#include <string_view>

namespace gw::sprites {

inline constexpr std::string_view kRounded = "rounded";
inline constexpr std::string_view kRound = "round";
inline constexpr std::string_view kGlyphPrefix = "glyph:";

}  // namespace gw::sprites
