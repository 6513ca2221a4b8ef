#include "platform/ui/ColorTags.h"

#include <array>

namespace gw {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
// Deeper nesting than any label needs; beyond it tags still parse but the oldest colours
// are forgotten, so parsing never allocates for the stack.
constexpr size_t kMaxDepth = 16;

bool StartsWithAt(std::string_view text, size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

void Append(std::vector<ColorRun>& out, size_t begin, size_t length, Color color) {
    if (length == 0) {
        return;
    }
    if (!out.empty() && out.back().begin + out.back().length == begin &&
        out.back().color == color) {
        out.back().length += length;  // a broken tag shown as text joins its neighbours
        return;
    }
    out.push_back({begin, length, color});
}

// Parses an opening tag at `at`; on success gives its colour and the length of the tag.
bool ParseOpen(std::string_view text, size_t at, Color* color, size_t* tagLength) {
    if (!StartsWithAt(text, at, kOpen)) {
        return false;
    }
    const size_t valueBegin = at + kOpen.size();
    const size_t end = text.find('>', valueBegin);
    if (end == std::string_view::npos) {
        return false;
    }
    const std::optional<Color> parsed = Color::FromHex(text.substr(valueBegin, end - valueBegin));
    if (!parsed) {
        return false;
    }
    *color = *parsed;
    *tagLength = end + 1 - at;
    return true;
}

}  // namespace

void ParseColorTags(std::string_view text, Color baseColor, std::vector<ColorRun>& out) {
    out.clear();
    std::array<Color, kMaxDepth> stack{};
    size_t depth = 0;  // colours pushed above the base
    auto current = [&] { return depth == 0 ? baseColor : stack[(depth - 1) % kMaxDepth]; };

    size_t plainBegin = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Color color;
        size_t tagLength = 0;
        if (ParseOpen(text, i, &color, &tagLength)) {
            Append(out, plainBegin, i - plainBegin, current());
            stack[depth % kMaxDepth] = color;
            ++depth;
            i += tagLength;
            plainBegin = i;
        } else if (depth > 0 && StartsWithAt(text, i, kClose)) {
            Append(out, plainBegin, i - plainBegin, current());
            --depth;
            i += kClose.size();
            plainBegin = i;
        } else {
            ++i;  // not a tag we know: the '<' is text
        }
    }
    Append(out, plainBegin, text.size() - plainBegin, current());
}

std::string StripColorTags(std::string_view text) {
    std::vector<ColorRun> runs;
    ParseColorTags(text, Color::White(), runs);
    std::string out;
    for (const ColorRun& r : runs) {
        out.append(text.substr(r.begin, r.length));
    }
    return out;
}

}  // namespace gw
