#pragma once
// Vectors, rotations and colours for the whole game.
//
// Usage: world units, y up; headings are degrees in the x-z plane (0 along +x, 90 along +z).
// A rotation maps the local forward axis +z to the facing. Angles in these helpers are in
// degrees unless the name says otherwise. GLM does the arithmetic underneath; game code
// includes only this header.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace vec3 {
inline constexpr Vec3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
}  // namespace vec3

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

inline Quat IdentityQuat() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Inline: they run in every hot loop, and a call costs more than the arithmetic. The
// arithmetic and its order are GLM's either way (no contraction into fused operations), so
// the results are the same bits as out of line.
inline float Length(Vec3 v) {
    return glm::length(v);
}
inline float Distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}
// Zero vector stays zero instead of turning into NaNs.
inline Vec3 Normalized(Vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : vec3::zero;
}
inline float Dot(Vec3 a, Vec3 b) {
    return glm::dot(a, b);
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float Lerp(float a, float b, float t);
// Distance between the projections on the floor plane.
float HorizontalDistance(Vec3 a, Vec3 b);

// Moves `current` towards `target` by at most `maxDelta`, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);

// Critically damped smoothing towards `target`; `velocity` carries state between calls.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
Quat LookRotation(Vec3 forward, Vec3 up = vec3::up);
// Rotation by z, then x, then y degrees about the fixed axes.
Quat Euler(float x, float y, float z);
inline Quat Euler(Vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}
// Euler angles in degrees (each in [0, 360)) that give `q` back through Euler().
Vec3 EulerAngles(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);
Quat Slerp(Quat a, Quat b, float t);
// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
Vec3 Rotate(Quat q, Vec3 v);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int RoundToEven(double v);

}  // namespace gw
