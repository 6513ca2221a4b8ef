/*
 * Turns comma-separated frame:key entries into key presses and adds each to the input record of
 * its frame.
 */
#include "app/KeyScript.h"

#include <charconv>
#include <cstdlib>

namespace gw {

KeyScript KeyScript::Parse(std::string_view text) {
    KeyScript script;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t colon = entry.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        int64_t frame = 0;
        const auto [end, ec] = std::from_chars(entry.data(), entry.data() + colon, frame);
        const Key key = KeyFromName(entry.substr(colon + 1));
        // The number must fill everything before the colon: 12x, an empty number or one too large
        // for int64_t drops that entry alone.
        if (ec == std::errc() && end == entry.data() + colon && key != Key::Unknown) {
            script.presses_.push_back({frame, key});
        }
    }
    return script;
}

KeyScript KeyScript::FromEnvironment() {
    const char* text = std::getenv("GUNWAKE_KEYS");
    return text ? Parse(text) : KeyScript();
}

void KeyScript::Apply(int64_t frame, InputRecord& record) const {
    for (const Press& press : presses_) {
        // All presses are scanned, so entries may come in any order. Down and up go into one
        // record, leaving no release for a later frame.
        if (press.frame == frame) {
            record.KeyDown(press.key);
            record.KeyUp(press.key);
        }
    }
}

}  // namespace gw
