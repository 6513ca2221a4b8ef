/*
 * Implements the shared generator and the arithmetic helpers around it. Whole-number draws pass
 * through Generator, which creates the stream on first use, and then Bounded, which turns its 32
 * bits into an even draw. The heading helpers work in the x-z plane, and the modifier helpers
 * change their argument in place.
 */
#include "core/GlobalVar.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "platform/math/PortableMath.h"
#include "platform/runtime/GameObject.h"

namespace gw {
namespace {

// Uniform in [0, range) without the bias of a plain modulo (range up to 2^32).
uint32_t Bounded(RandomStream& stream, uint64_t range) {
    // A range of 2^32 would become 0 in 32 bits and divide by zero below; the raw draw already
    // covers it. The range must be at least 1.
    if (range > std::numeric_limits<uint32_t>::max()) {
        return stream.NextU32();
    }
    const auto r = static_cast<uint32_t>(range);
    const uint32_t limit = static_cast<uint32_t>(-r) % r;  // 2^32 mod r values are dropped
    for (;;) {
        // The high half of the product is the result, the low half decides whether to redraw. For
        // r = 6 the limit is 4, so a draw of 2^31 gives exactly 3 * 2^32, whose low half 0 is
        // below 4, and is dropped.
        const uint64_t product = static_cast<uint64_t>(stream.NextU32()) * r;
        if (static_cast<uint32_t>(product) >= limit) {
            return static_cast<uint32_t>(product >> 32);
        }
    }
}

int32_t RoundHalfEvenSaturated(float v) {
    const double rounded = std::nearbyint(static_cast<double>(v));
    // The negated test also catches NaN, which becomes the minimum; converting NaN or an
    // out-of-range value to an integer would be undefined.
    if (!(rounded >= std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    if (rounded > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(rounded);
}

}  // namespace

void GlobalVar::SetSeed(uint32_t seed) {
    fixedSeed = seed;
}

void GlobalVar::ClearSeed() {
    fixedSeed.reset();
}

void GlobalVar::Init() {
    uint32_t seed;
    if (fixedSeed) {
        seed = *fixedSeed;
    } else {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                           std::chrono::system_clock::now().time_since_epoch().count();
        // Folds the upper half into the lower, so the cast does not simply discard it.
        seed = static_cast<uint32_t>(ticks ^ (ticks >> 32));
    }
    random.emplace(seed);
}

RandomStream& GlobalVar::Generator() {
    if (!random) {
        Init();
    }
    return *random;
}

int32_t GlobalVar::Draw(int32_t bound) {
    return static_cast<int32_t>(Bounded(Generator(), static_cast<uint64_t>(bound)));
}

int32_t GlobalVar::Random(int32_t min, int32_t max) {
    if (max <= min) {
        return min;
    }
    // Widened first because max - min can overflow 32 bits: the full int32_t span is 4294967295.
    const auto range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(Bounded(Generator(), range)));
}

float GlobalVar::Random(float min, float max) {
    return gw::Random::Range(min, max);
}

float GlobalVar::PercentToDecimal(float value, float percentage) {
    return percentage / 100.0f * value;
}

Vec3 GlobalVar::RandomPointOnRadius(Vec3 center, float radius) {
    // Draws whole degrees from 0 to 359, so the point is one of 360 directions, at the centre's
    // height.
    const float a = static_cast<float>(Random(0, 360)) * 0.017453292f;
    return {center.x + Math::Cos(a) * radius, center.y, center.z + Math::Sin(a) * radius};
}

void GlobalVar::LookAtXZ(GameObject& object, Vec3 point) {
    Transform& t = object.transform();
    const Vec3 d = Normalized(point - t.Position());
    t.SetRotation(LookRotation(Vec3(d.x, 0.0f, d.z), vec3::up));
}

Vec3 GlobalVar::GetVectorFromAngle(float angle) {
    const float a = angle * 0.017453292f;
    float sine = 0.0f;
    float cosine = 0.0f;
    Math::SinCos(a, sine, cosine);
    return {cosine, 0.0f, sine};
}

float GlobalVar::GetAngleFromVectorFloat(Vec3 dir) {
    const Vec3 d = Normalized(dir);
    // Atan2 yields -180 to 180 degrees; negatives are shifted, so -90 is returned as 270.
    float a = Math::Atan2(d.z, d.x) * 57.29578f;
    if (a < 0.0f) {
        a += 360.0f;
    }
    return a;
}

void GlobalVar::CheckModificator(int32_t& value, float modificator, MathAction mathAction) {
    if (!(modificator > 0.0f)) {
        return;
    }
    float a = static_cast<float>(value);
    const float p = modificator / 100.0f * a;
    // For value 5 at 50 per cent, Plus gives 7.5, stored as 8, and Minus gives 2.5, stored as 2.
    a = mathAction == MathAction::Plus ? a + p : a - p;
    value = RoundHalfEvenSaturated(a);
}

void GlobalVar::CheckModificator(float& value, float modificator, MathAction mathAction) {
    if (!(modificator > 0.0f)) {
        return;
    }
    const float p = modificator / 100.0f * value;
    value = mathAction == MathAction::Plus ? value + p : value - p;
}

void GlobalVar::NextCounter(int32_t& value, int32_t maxValue) {
    value = value + 1 < maxValue ? value + 1 : 0;
}

void GlobalVar::PreviousCounter(int32_t& value, int32_t maxValue) {
    // With three slots, 0 steps back to 2.
    value = value - 1 < 0 ? maxValue - 1 : value - 1;
}

}  // namespace gw
