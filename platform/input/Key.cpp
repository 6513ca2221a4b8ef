/*
 * Translates between keys and their names through one table indexed by the enum value, so both
 * directions agree as long as the table follows the order of Key.
 */
#include "platform/input/Key.h"

#include <array>

namespace gw {

namespace {

// Insert a new name at the same position as its enumerator; a missing entry still compiles, as an
// empty name at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Unknown",   "A",         "B",          "C",    "D",     "E",     "F",      "G",     "H",
    "I",         "J",         "K",          "L",    "M",     "N",     "O",      "P",     "Q",
    "R",         "S",         "T",          "U",    "V",     "W",     "X",      "Y",     "Z",
    "0",         "1",         "2",          "3",    "4",     "5",     "6",      "7",     "8",
    "9",         "Up",        "Down",       "Left", "Right", "Space", "Escape", "Enter", "Tab",
    "Backspace", "LeftShift", "RightShift", "F1",   "F2",    "F3",    "F4",     "F5",    "F6",
    "F7",        "F8",        "F9",         "F10",  "F11",   "F12"};

}  // namespace

std::string_view KeyName(Key key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kNames[static_cast<size_t>(i)] : kNames[0];
}

Key KeyFromName(std::string_view name) {
    // The match is exact and case-sensitive: "Escape" is found, "escape" gives Key::Unknown.
    for (int i = 1; i < kKeyCount; ++i) {
        if (kNames[static_cast<size_t>(i)] == name) {
            return static_cast<Key>(i);
        }
    }
    return Key::Unknown;
}

}  // namespace gw
