/*
 * Trails a followed object at a fixed offset and turns the resulting pose into view and projection
 * matrices, screen points, rays and a ground outline. Each frame advances the shake first, then
 * moves the transform. The shake lives apart in shakeOffset_, which only ViewMatrix adds in, so
 * picking and projection agree with the drawn picture while GroundFootprint works from the steady
 * pose. Enabling and disabling keep the camera on RenderScene's list, where Main looks it up.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderScene.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace gw {

Camera::~Camera() {
    RenderScene::Remove(RenderScene::cameras(), this);
}

void Camera::OnEnable() {
    RenderScene::Add(RenderScene::cameras(), this);
}
void Camera::OnDisable() {
    RenderScene::Remove(RenderScene::cameras(), this);
}

Camera* Camera::Main() {
    const Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? RenderScene::MainCamera(*runtime) : nullptr;
}

Vec3 Camera::DesiredPosition() const {
    const GameObject* followed = target.Get();
    return followed ? followed->transform().Position() + offset : transform().Position();
}

// Clears velocity_ as well, since OnFrame's smoothing would otherwise carry the old motion on from
// the new place. Set target and offset first; without a target only the velocity is reset.
void Camera::SnapToTarget() {
    velocity_ = Vec3{0.0f};
    if (const GameObject* followed = target.Get()) {
        transform().SetPositionAndRotation(followed->transform().Position() + offset,
                                           LookRotation(-offset));
    }
}

void Camera::Shake(float amplitude, float seconds) {
    if (amplitude <= 0.0f || seconds <= 0.0f) {
        return;
    }
    // What is left falls linearly with time: a shake of 0.4 over 1 s has 0.2 left after 0.5 s, so
    // a new 0.1 is dropped and a new 0.2 restarts the clock.
    const float left =
        shakeTime_ < shakeSeconds_ ? shakeAmplitude_ * (1.0f - shakeTime_ / shakeSeconds_) : 0.0f;
    if (amplitude < left) {
        return;
    }
    shakeAmplitude_ = amplitude;
    shakeSeconds_ = seconds;
    shakeTime_ = 0.0f;
}

void Camera::UpdateShake(float realSeconds) {
    if (shakeTime_ >= shakeSeconds_) {
        shakeOffset_ = Vec2{0.0f};
        return;
    }
    shakeTime_ += std::max(0.0f, realSeconds);
    // Clamped because the step above may run past the end; the offset is then zero on that frame
    // already.
    const float fade = std::max(0.0f, 1.0f - shakeTime_ / shakeSeconds_);
    // Two unrelated frequencies trace a jitter that never repeats within a shake, and
    // the same frame times always trace the same one.
    constexpr float kTwoPi = 6.2831853f;
    // Squaring makes the drawn shake die off faster than its linear remainder: halfway through, a
    // quarter of the amplitude is left.
    const float a = shakeAmplitude_ * fade * fade;
    shakeOffset_ = {a * std::sin(kTwoPi * 23.0f * shakeTime_),
                    a * std::sin(kTwoPi * 17.0f * shakeTime_ + 1.3f)};
}

void Camera::OnFrame() {
    // Runs before the target check so that a shake also settles on a camera that follows nothing.
    UpdateShake(Time::UnscaledDeltaTime());
    const GameObject* followed = target.Get();
    if (!followed) {
        return;
    }
    // The angle never changes, only the position trails the target.
    transform().SetRotation(LookRotation(-offset));
    const float dt = Time::DeltaTime();
    // A paused frame has no game time, so position and velocity_ wait unchanged.
    if (dt > 0.0f) {
        transform().SetPosition(
            SmoothDamp(transform().Position(), DesiredPosition(), velocity_, smoothTime, dt));
    }
}

Mat4 Camera::ViewMatrix() const {
    const Quat rotation = transform().Rotation();
    // Eye and look-at point shift together, so a shake slides the view without turning it.
    const Vec3 eye = transform().Position() + rotation * Vec3{shakeOffset_.x, shakeOffset_.y, 0.0f};
    // Left-handed look-at: camera +x right, +y up, +z into the screen.
    return glm::lookAtLH(eye, eye + rotation * vec3::forward, rotation * vec3::up);
}

float Camera::VerticalFieldOfView(float aspect) const {
    if (aspect <= 0.0f || referenceAspect <= 0.0f || aspect >= referenceAspect) {
        return fieldOfView;
    }
    // Same half-width at unit distance as the reference screen: tan(h/2) = tan(v/2) * aspect.
    const float halfTan = std::tan(0.5f * fieldOfView * kDegToRad) * referenceAspect / aspect;
    // With the defaults, an aspect of 0.45 gives tan(25°) * 0.5625 / 0.45 = 0.583, a vertical
    // angle of about 60.5 degrees.
    return 2.0f * std::atan(halfTan) / kDegToRad;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    return glm::perspectiveLH_NO(VerticalFieldOfView(safeAspect) * kDegToRad, safeAspect, nearClip,
                                 farClip);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
    const Vec4 viewPos = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * viewPos;
    // Keeps the division finite for a point level with the eye. Behind the camera w is negative,
    // which mirrors x and y, so callers must check the sign of z.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vec2 ndc{clip.x / w, clip.y / w};
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, viewPos.z};
}

Ray Camera::ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const {
    const Mat4 inverse = glm::inverse(ViewProjection(screenSize.x / screenSize.y));
    const Vec2 ndc{pixel.x / screenSize.x * 2.0f - 1.0f, 1.0f - pixel.y / screenSize.y * 2.0f};
    // Clip depth runs from -1 at the near plane to 1 at the far plane, so the ray starts on the
    // near plane, not at the eye.
    Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    const Vec3 a = Vec3(nearPoint) / nearPoint.w;
    const Vec3 b = Vec3(farPoint) / farPoint.w;
    return {a, Normalized(b - a)};
}

}  // namespace gw

namespace gw {

bool Camera::GroundFootprint(float aspect, float groundY, std::array<Vec3, 4>& corners) const {
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    const float halfTan = std::tan(0.5f * VerticalFieldOfView(safeAspect) * kDegToRad);
    const Vec3 eye = transform().Position();
    const Quat rotation = transform().Rotation();
    const Vec3 forward = rotation * vec3::forward;
    const Vec3 right = rotation * vec3::right;
    const Vec3 up = rotation * vec3::up;
    // Corner directions with a forward component of 1, so the ray parameter at the hit is
    // the hit's depth along the view, the quantity the far clip limits.
    const float sx[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    const float sy[4] = {1.0f, 1.0f, -1.0f, -1.0f};
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 direction =
            forward + right * (sx[i] * halfTan * safeAspect) + up * (sy[i] * halfTan);
        if (direction.y >= -1e-6f) {
            return false;
        }
        // From a height of 14 with the default offset and angle, the top corners have direction.y
        // of about -0.59 and meet y = 0 at depth 23.8. A camera below the plane gets a negative
        // depth and fails. Corners written before a failure stay written, so use them only on
        // true.
        const float depth = (groundY - eye.y) / direction.y;
        if (depth <= 0.0f || depth > farClip) {
            return false;
        }
        corners[i] = eye + direction * depth;
    }
    return true;
}

}  // namespace gw
