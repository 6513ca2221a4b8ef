#pragma once
// Rich-text colour tags: "<color=#RRGGBB>" (or #RRGGBBAA) starts a colour, "</color>"
// returns to the colour before it; tags nest. A tag that does not parse (a wrong hex, a
// missing '>', an unknown tag, a close with nothing open) is shown as plain text, so a
// broken label still shows what it was given. An opened colour runs to the end of the text
// if never closed.
//
// Runs point into the source text (offset and length), so parsing allocates nothing once
// the caller's vector has grown.
//
// Usage:
//   std::vector<ColorRun> runs;
//   ParseColorTags("<color=#16BFFF>(40)<color=#FFFFFF> 230", Color::White(), runs);
//   // runs: "(40)" blue, " 230" white

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace gw {

struct ColorRun {
    size_t begin = 0;   // offset in the source text
    size_t length = 0;  // bytes; never 0
    Color color;
};

void ParseColorTags(std::string_view text, Color baseColor, std::vector<ColorRun>& out);
// The visible text with every valid tag removed (tests, logs, text measurement).
std::string StripColorTags(std::string_view text);

}  // namespace gw
