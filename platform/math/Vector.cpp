#include "platform/math/Vector.h"
#include "platform/math/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gw {

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float HorizontalDistance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 delta = target - current;
    const float dist = glm::length(delta);
    if (dist <= maxDelta || dist == 0.0f) {
        return target;
    }
    return current + delta / dist * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // The usual critically damped spring, integrated with a rational approximation of exp.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = (result - target) / std::max(deltaTime, 1e-6f);
    }
    return result;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float len = glm::length(change);
    if (len > maxChange) {
        change = change / len * maxChange;
    }
    const Vec3 clampedTarget = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 result = clampedTarget + (change + temp) * decay;
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = (result - target) / std::max(deltaTime, 1e-6f);
    }
    return result;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == vec3::zero) {
        return IdentityQuat();
    }
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along `up`: any perpendicular will do, pick a stable one.
        x = glm::cross(std::fabs(z.y) < 0.9f ? vec3::up : vec3::right, z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const float half = 0.5f * degrees * kDegToRad;
    float sine = 0.0f;
    float cosine = 0.0f;
    Math::SinCos(half, sine, cosine);
    return Quat(cosine, Normalized(axis) * sine);
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}

Vec3 EulerAngles(Quat q) {
    // Inverse of Euler(): R = Ry * Rx * Rz, so R's third column is (cx sy, -sx, cx cy) and
    // its second row starts (sz cx, cz cx). The pitch comes from atan2 rather than asin,
    // which loses most of its precision near straight up and down.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
    const float cosX = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    const float x = Math::Atan2(-m[2][1], cosX);
    float y;
    float z;
    if (cosX > 1e-5f) {
        y = Math::Atan2(m[2][0], m[2][2]);
        z = Math::Atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down, yaw and roll turn about the same axis: all of it goes to yaw.
        y = Math::Atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = std::fmod(rad * kRadToDeg, 360.0f);
        if (deg < 0.0f) {
            deg += 360.0f;
        }
        // A hair below zero plus 360 rounds to 360 in floats, outside [0, 360).
        return deg >= 360.0f ? 0.0f : deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

namespace {

// glm::slerp's steps, on the portable sine and arc cosine: the shorter way round, and a
// straight blend where the two are too close for the sine's quotient.
Quat PortableSlerp(Quat a, Quat b, float t) {
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon()) {
        return a * (1.0f - t) + b * t;
    }
    const float angle = Math::Acos(cosTheta);
    return (Math::Sin((1.0f - t) * angle) * a + Math::Sin(t * angle) * b) / Math::Sin(angle);
}

}  // namespace

Quat Slerp(Quat a, Quat b, float t) {
    return glm::normalize(PortableSlerp(a, b, Clamp01(t)));
}

float Angle(Quat a, Quat b) {
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return 2.0f * Math::Acos(d) * kRadToDeg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return glm::normalize(PortableSlerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

Vec3 Rotate(Quat q, Vec3 v) {
    return q * v;
}

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

int RoundToEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace gw
