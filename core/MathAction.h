#pragma once
// Which way a percentage modifier or a money change goes, and the plain callback type of
// the timed call.

#include <functional>

namespace gw {

enum class MathAction { Plus = 0, Minus = 1 };

// A callback that takes nothing and returns nothing.
using CallMethod = std::function<void()>;

}  // namespace gw
