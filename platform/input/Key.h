#pragma once
// Keyboard keys the game and its desktop controls know. Backends map their own codes onto
// these; anything else arrives as Key::Unknown and is ignored.

#include <cstdint>
#include <string_view>

namespace gw {

enum class Key : uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Escape,
    Enter,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A", "Up", "F11" ... ; "Unknown" for anything else.
std::string_view KeyName(Key key);
// The key of a name as KeyName spells it (scripts), Key::Unknown when there is none.
Key KeyFromName(std::string_view name);

}  // namespace gw
