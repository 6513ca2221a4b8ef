#pragma once
// The runtime's real-number generator, separate from the game's own whole-number
// generator. Seedable so tests and seeded battles repeat exactly; the numbers depend only
// on the seed, never on the standard library's distributions.

#include <cstdint>

#include "platform/math/Vector.h"

namespace gw {

class Random {
  public:
    static void Seed(uint32_t seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform point inside (or on) the unit circle.
    static Vec2 InsideUnitCircle();
    // The generator itself, to read its state (state hashes).
    static const class RandomStream& Stream();
};

// A small, fast, portable generator (xoshiro128**) for places that need their own stream.
class RandomStream {
  public:
    explicit RandomStream(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextU32();
    // [0, 1] with both ends included.
    float NextClosed01();
    // [0, 1) with 1 excluded.
    double NextOpen01();
    // The four words of state: equal states draw equal numbers from here on.
    const uint32_t* State() const { return s_; }
    static constexpr int kStateWords = 4;

  private:
    uint32_t s_[4];
};

}  // namespace gw
