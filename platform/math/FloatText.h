#pragma once
// Floating-point numbers as text, the same on every platform and in every locale: the
// shortest form that reads back as the same float (as std::to_chars gives it), a shortest
// fixed form, and a fixed number of decimals. One implementation for all builds, because
// not every standard library has the floating-point std::to_chars, and a number the game
// shows must not read differently in the browser than on the desktop.
//
// Usage:
//   FloatText::Shortest(0.1f);        // "0.1";  1e-05f gives "1e-05"
//   FloatText::ShortestFixed(1e-05f); // "0.00001"
//   FloatText::Fixed(2.25f, 1);       // "2.2" (the exact value, halves to even)

#include <string>

namespace gw::FloatText {

// The shorter of the fixed and scientific forms of the shortest round-trip digits (fixed
// when they tie); "inf", "-inf", "nan" for those.
std::string Shortest(float v);
// The shortest round-trip digits, always in fixed notation.
std::string ShortestFixed(float v);
// `decimals` digits after the point, rounded from the exact value.
std::string Fixed(float v, int decimals);

}  // namespace gw::FloatText
