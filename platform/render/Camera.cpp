#include "platform/render/Camera.h"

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

void Camera::SnapToTarget() {
    velocity_ = Vec3{0.0f};
    if (const GameObject* followed = target.Get()) {
        transform().SetPositionAndRotation(followed->transform().Position() + offset,
                                           LookRotation(-offset));
    }
}

void Camera::OnFrame() {
    const GameObject* followed = target.Get();
    if (!followed) {
        return;
    }
    // The angle never changes, only the position trails the target.
    transform().SetRotation(LookRotation(-offset));
    const float dt = Time::DeltaTime();
    if (dt > 0.0f) {
        transform().SetPosition(
            SmoothDamp(transform().Position(), DesiredPosition(), velocity_, smoothTime, dt));
    }
}

Mat4 Camera::ViewMatrix() const {
    const Vec3 eye = transform().Position();
    const Quat rotation = transform().Rotation();
    // Left-handed look-at: camera +x right, +y up, +z into the screen.
    return glm::lookAtLH(eye, eye + rotation * vec3::forward, rotation * vec3::up);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect > 0.0f ? aspect : 1.0f, nearClip,
                                 farClip);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
    const Vec4 viewPos = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * viewPos;
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vec2 ndc{clip.x / w, clip.y / w};
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, viewPos.z};
}

Ray Camera::ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const {
    const Mat4 inverse = glm::inverse(ViewProjection(screenSize.x / screenSize.y));
    const Vec2 ndc{pixel.x / screenSize.x * 2.0f - 1.0f, 1.0f - pixel.y / screenSize.y * 2.0f};
    Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    const Vec3 a = Vec3(nearPoint) / nearPoint.w;
    const Vec3 b = Vec3(farPoint) / farPoint.w;
    return {a, Normalized(b - a)};
}

}  // namespace gw
