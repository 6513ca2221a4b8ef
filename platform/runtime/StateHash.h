#pragma once
// A running hash (64-bit FNV-1a) over a stable serialisation of state: whole numbers as
// little-endian bytes, reals rounded to a fixed step first, so two runs that agree to that
// step hash alike. Benchmarks and the autoplay bot print one at the end, so a change that
// alters results cannot pass unseen, and a replay proves itself equal to its recording.
//
// Usage:
//   StateHash hash;
//   hash.Add(kills);
//   hash.Add(position);          // each axis to the nearest 1/1000
//   hash.Add(health, 0.01f);
//   std::string text = hash.Hex();   // "9f0c2e..." (16 digits)

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"

namespace gw {

class StateHash {
  public:
    static constexpr float kDefaultStep = 1e-3f;

    void AddBytes(const void* data, size_t size);
    void Add(uint64_t value);
    void Add(int64_t value) { Add(static_cast<uint64_t>(value)); }
    void Add(uint32_t value) { Add(static_cast<uint64_t>(value)); }
    void Add(int32_t value) { Add(static_cast<int64_t>(value)); }
    void Add(bool value) { Add(static_cast<uint64_t>(value ? 1 : 0)); }
    // Rounded to the nearest multiple of `step`; not-a-number and infinities hash as
    // themselves.
    void Add(float value, float step = kDefaultStep);
    void Add(double value, float step = kDefaultStep);
    void Add(Vec2 value, float step = kDefaultStep);
    void Add(Vec3 value, float step = kDefaultStep);
    // The length first, so "ab" + "c" differs from "a" + "bc".
    void Add(std::string_view text);

    uint64_t Value() const { return hash_; }
    // Sixteen lowercase hex digits.
    std::string Hex() const;
    static std::string Hex(uint64_t value);

  private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace gw
