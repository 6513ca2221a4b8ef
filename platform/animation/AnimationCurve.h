#pragma once
// A curve of keyframes with in and out tangents, evaluated by cubic Hermite interpolation
// and clamped to the first and last key outside their range.
//
// Usage:
//   AnimationCurve ease{{0, 0, 0, 0}, {1, 1, 0, 0}};   // time, value, in, out tangent
//   float v = ease.Evaluate(0.25f);

#include <initializer_list>
#include <vector>

namespace gw {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Linear from (t0, v0) to (t1, v1), the tangents set to its slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth start and stop from (t0, v0) to (t1, v1): flat tangents at both keys.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

  private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace gw
