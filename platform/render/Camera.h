#pragma once
// The game's camera: looks down on a target at a fixed angle from a fixed offset and
// follows it with critically damped smoothing. The view looks along the camera object's
// forward (+z) with its right (+x) on the right of the screen, the same handedness the
// game's headings use.
//
// Framing: `fieldOfView` is the vertical angle on a screen of `referenceAspect` (width /
// height; a portrait phone). A narrower screen (a taller phone) widens the vertical angle
// so the width of the view stays the reference's; a wider one (landscape, a tablet) keeps
// the vertical angle and shows more to the sides. Either way no screen sees less than the
// reference.
//
// Usage:
//   auto& cam = runtime.CreateObject("Camera").AddComponent<Camera>();
//   cam.target = player;                 // Handle<GameObject>
//   cam.offset = {0, 14, -9};            // above and behind: looks down at about 57 degrees
//   cam.SnapToTarget();                  // no swoop on the first frame

#include <array>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class Camera : public Component {
  public:
    Camera() = default;
    ~Camera() override;

    // Content.
    Handle<GameObject> target;
    Vec3 offset{0.0f, 14.0f, -9.0f};  // from the target to the camera, world units
    float smoothTime = 0.12f;         // seconds of game time to close most of the gap
    float fieldOfView = 50.0f;        // vertical, degrees, at referenceAspect
    float referenceAspect = 9.0f / 16.0f;
    float nearClip = 0.3f;
    float farClip = 200.0f;
    Color clearColor{0.55f, 0.72f, 0.86f, 1.0f};

    // Moves and turns to the follow pose at once.
    void SnapToTarget();
    // The position the camera is heading to (its target plus the offset).
    Vec3 DesiredPosition() const;

    // A short shake of the drawn view (a hit taken, a boss arriving), fading out over
    // `seconds` of real time, so a paused game still settles. Only the view moves: the
    // camera's transform, and so everything the game works out from it, stays put. A
    // shake weaker than what is left of the current one is ignored.
    void Shake(float amplitude, float seconds);
    // The view's displacement this frame, in the camera's right / up axes.
    Vec2 ShakeOffset() const { return shakeOffset_; }

    // The vertical angle, degrees, used on a screen of `aspect` (width / height).
    float VerticalFieldOfView(float aspect) const;

    // World to camera space (camera forward is +z) and camera to clip space for the
    // given width / height.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }
    // Pixels with (0, 0) at the top left; z is the distance along the view, negative behind.
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
    Ray ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const;
    // Where the rays through the four screen corners meet the plane y = `groundY`, from the
    // camera's current pose: top left, top right, bottom right, bottom left. The view of
    // the ground is the quadrilateral between them. False when a corner ray misses the
    // plane or meets it beyond the far clip (the view then reaches the horizon or the
    // clear colour, and no floor could fill it).
    bool GroundFootprint(float aspect, float groundY, std::array<Vec3, 4>& corners) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // The enabled camera drawn for `runtime` (the first one enabled), or null.
    static Camera* Main();

  private:
    void UpdateShake(float realSeconds);

    Vec3 velocity_{0.0f};
    float shakeAmplitude_ = 0.0f;
    float shakeSeconds_ = 0.0f;
    float shakeTime_ = 0.0f;
    Vec2 shakeOffset_{0.0f};
};

}  // namespace gw
