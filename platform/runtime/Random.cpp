/*
 * Draws its global numbers from one process-wide stream that starts from a fixed seed, so a run
 * that never seeds it repeats too. Each helper takes a fixed number of draws, so adding or
 * dropping a call shifts every later value.
 */
#include "platform/runtime/Random.h"
#include "platform/math/PortableMath.h"

#include <cmath>

namespace gw {
namespace {
RandomStream& Global() {
    static RandomStream stream(0x5eed);
    return stream;
}

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void RandomStream::Seed(uint32_t seed) {
    // One 32-bit seed is spread over four words, so that neighbouring seeds give unlike states; a
    // state of all zeros would yield zeros forever.
    uint64_t x = seed;
    for (uint32_t& word : s_) {
        word = SplitMix(x);
    }
}

uint32_t RandomStream::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float RandomStream::NextClosed01() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

double RandomStream::NextOpen01() {
    // Dividing by 2^24 keeps the largest draw, 16777215, just under 1.
    return (NextU32() >> 8) / 16777216.0;
}

const RandomStream& Random::Stream() {
    return Global();
}

void Random::Seed(uint32_t seed) {
    Global().Seed(seed);
}

float Random::Value() {
    return Global().NextClosed01();
}

float Random::Range(float min, float max) {
    return min + (max - min) * Global().NextClosed01();
}

Vec2 Random::InsideUnitCircle() {
    // Square root of a uniform radius keeps the points uniform over the disc's area.
    const float angle = static_cast<float>(Global().NextOpen01() * 6.283185307179586);
    // A draw of 0.25 gives radius 0.5: a quarter of the points fall in the quarter of the area
    // inside it.
    const float radius = std::sqrt(Global().NextClosed01());
    return {radius * Math::Cos(angle), radius * Math::Sin(angle)};
}

}  // namespace gw
