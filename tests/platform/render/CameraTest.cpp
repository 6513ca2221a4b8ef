/*
 * Tests a camera that follows a target, from its projection and smoothing to the field of view,
 * the ground footprint and the shake. The fixture places a camera on its target, and the tests
 * then move the target or change camera fields, advance the runtime by frames of 1/60 second and
 * read back the pose or screen points. A changed offset reaches the pose through SnapToTarget,
 * while the aspect is passed to the view queries as an argument. The shake is checked apart from
 * the pose, because it may alter the view but not the transform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scope stays open until SetUp returns, so both objects are made and linked within one
        // build.
        Runtime::BuildScope scope(runtime);
        player = &runtime.CreateObject("Player");
        camera = &runtime.CreateObject("Camera").AddComponent<Camera>();
        camera->target = *player;
        // Snapping comes after the target is assigned and starts the tests from the settled pose;
        // otherwise the follow would still be catching up.
        camera->SnapToTarget();
    }
    Runtime runtime;
    GameObject* player = nullptr;
    Camera* camera = nullptr;
    const Vec2 screen{1280.0f, 720.0f};
};

TEST_F(CameraTest, LooksDownOnTheTargetWithTheGameHandedness) {
    const Vec3 centre = camera->WorldToScreenPoint(player->transform().Position(), screen);
    EXPECT_NEAR(centre.x, 640.0f, 0.5f);
    EXPECT_NEAR(centre.y, 360.0f, 0.5f);
    EXPECT_GT(centre.z, 0.0f) << "the target is behind the camera";
    // Heading 0 (+x) is to the right on screen and forward (+z) is up the screen, as the
    // joystick's axes expect.
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}, screen).x, centre.x + 10.0f);
    // Screen y grows downwards, so a point further ahead must have a smaller y than the centre.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, 1}, screen).y, centre.y - 10.0f);
    // A ray through the screen centre comes back to the target.
    const Ray ray = camera->ScreenPointToRay({640.0f, 360.0f}, screen);
    // Solves origin.y + t * direction.y = 0 for the floor at height 0. It needs a ray that is not
    // level, which holds for a camera looking down.
    const float t = -ray.origin.y / ray.direction.y;
    EXPECT_LT(Distance(ray.origin + ray.direction * t, player->transform().Position()), 1e-3f);
}

TEST_F(CameraTest, FollowsSmoothlyAtAFixedAngleAndStopsWithTime) {
    const Quat angle = camera->transform().Rotation();
    player->transform().SetPosition({10, 0, 5});
    runtime.Frame(1.0 / 60.0);
    // The target jumped by the length of (10, 0, 5), about 11.2. After one frame the gap must be
    // smaller than that, yet still over 1.
    const float firstGap = Distance(camera->transform().Position(), camera->DesiredPosition());
    EXPECT_GT(firstGap, 1.0f) << "a smoothed follow does not jump";
    EXPECT_LT(firstGap, Length(Vec3{10, 0, 5}));
    // A further 120 frames are two seconds, after which the follow must be within 0.01 of its
    // goal.
    for (int i = 0; i < 120; ++i) {
        runtime.Frame(1.0 / 60.0);
    }
    EXPECT_LT(Distance(camera->transform().Position(), camera->DesiredPosition()), 0.01f);
    EXPECT_LT(Angle(camera->transform().Rotation(), angle), 0.01f);

    // Paused (time scale 0) the camera holds still even if the target is moved.
    runtime.clock().timeScale = 0.0f;
    const Vec3 held = camera->transform().Position();
    player->transform().SetPosition({0, 0, 0});
    runtime.Frame(1.0 / 60.0);
    // Equality is exact here: with no scaled time passing, the follow may not add even a tiny
    // step.
    EXPECT_EQ(camera->transform().Position(), held);
}

// The width and height of the view at unit distance for a screen of `aspect`.
Vec2 ExtentAtUnitDistance(const Camera& camera, float aspect) {
    // The field of view is in degrees, hence the conversion. At 90 degrees the half tangent is 1,
    // giving a view 2 high and 2 * aspect wide at distance 1.
    const float halfTan = std::tan(0.5f * camera.VerticalFieldOfView(aspect) * kDegToRad);
    return {2.0f * halfTan * aspect, 2.0f * halfTan};
}

TEST_F(CameraTest, NarrowScreensKeepTheReferenceWidthAndWideOnesTheReferenceHeight) {
    camera->fieldOfView = 50.0f;
    camera->referenceAspect = 9.0f / 16.0f;
    const Vec2 reference = ExtentAtUnitDistance(*camera, 9.0f / 16.0f);
    // At the reference aspect the configured angle must come back unchanged; it is the point where
    // the two rules meet.
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(9.0f / 16.0f), 50.0f);
    const struct {
        const char* name;
        float aspect;
        bool keepsWidth;  // else it keeps the height
    } cases[] = {
        {"9:21, a taller phone", 9.0f / 21.0f, true},
        {"1:3, taller still", 1.0f / 3.0f, true},
        {"3:4, a tablet", 3.0f / 4.0f, false},
        {"16:9, landscape", 16.0f / 9.0f, false},
        {"21:9, a landscape phone", 21.0f / 9.0f, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Vec2 extent = ExtentAtUnitDistance(*camera, k.aspect);
        // Keeping the width at 9:21 scales the half tangent by (9/16) / (9/21) = 1.3125, which
        // opens the 50 degrees to about 63. Wider screens keep 50 degrees and gain width through
        // the aspect alone.
        if (k.keepsWidth) {
            EXPECT_NEAR(extent.x, reference.x, 1e-4f);
            EXPECT_GT(extent.y, reference.y) << "a taller screen shows more ahead and behind";
        } else {
            EXPECT_NEAR(extent.y, reference.y, 1e-4f);
            EXPECT_GT(extent.x, reference.x) << "a wider screen shows more to the sides";
        }
        // The projection the renderer uses agrees: the view's left edge at the target's
        // depth is where the extent says.
        const float depth = Length(camera->offset);
        // The extent is given for distance 1 and grows with depth. Half of it to the left, with +z
        // as forward in camera space, is a point on the view's left edge.
        const Vec3 left =
            camera->transform().Position() +
            camera->transform().Rotation() * Vec3{-0.5f * extent.x * depth, 0.0f, depth};
        // The size must have the same aspect as the extent, or the edge would not fall on pixel
        // column 0.
        const Vec2 size{1000.0f * k.aspect, 1000.0f};
        EXPECT_NEAR(camera->WorldToScreenPoint(left, size).x, 0.0f, 0.5f);
    }
}

TEST_F(CameraTest, TheGroundFootprintIsWhereTheCornerRaysMeetTheFloor) {
    std::array<Vec3, 4> corners;
    ASSERT_TRUE(camera->GroundFootprint(screen.x / screen.y, 0.0f, corners));
    // The corners run from top left to top right, bottom right and bottom left, and the footprint
    // has to use the same order.
    const Vec2 pixels[4] = {{0, 0}, {screen.x, 0}, {screen.x, screen.y}, {0, screen.y}};
    for (size_t i = 0; i < 4; ++i) {
        const Ray ray = camera->ScreenPointToRay(pixels[i], screen);
        const Vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        EXPECT_LT(Distance(hit, corners[i]), 1e-2f) << "corner " << i;
    }
    EXPECT_GT(corners[0].z, corners[3].z) << "the top of the screen looks further ahead";
    EXPECT_GT(corners[1].x - corners[0].x, corners[2].x - corners[3].x)
        << "the far edge of the view is the wider one";

    // A camera that looks up to the horizon, or a far clip short of the ground, sees past
    // any floor.
    camera->offset = {0.0f, 2.0f, -20.0f};
    camera->SnapToTarget();
    EXPECT_FALSE(camera->GroundFootprint(screen.x / screen.y, 0.0f, corners));
    camera->offset = {0.0f, 14.0f, -9.0f};
    camera->SnapToTarget();
    // The camera is 14 above the floor, so a far clip of 10 ends the view before even a vertical
    // ray would land.
    camera->farClip = 10.0f;
    EXPECT_FALSE(camera->GroundFootprint(screen.x / screen.y, 0.0f, corners));
}

TEST_F(CameraTest, GoneTargetLeavesTheCameraWhereItIs) {
    const Vec3 at = camera->transform().Position();
    // The player pointer must not be used from here on; the camera has to notice by itself that
    // its target is gone.
    runtime.Destroy(*player);
    runtime.Frame(1.0 / 60.0);
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(camera->transform().Position(), at);
}

TEST_F(CameraTest, AShakeMovesOnlyTheViewFadesOutAndRepeatsExactly) {
    const auto run = [this](float timeScale) {
        runtime.clock().timeScale = timeScale;
        // Starting from the settled pose keeps the follow still, so a change in the view can come
        // only from the shake.
        camera->SnapToTarget();
        const Vec3 pose = camera->transform().Position();
        const Vec3 centre = camera->WorldToScreenPoint(player->transform().Position(), screen);
        // The shake lasts 0.3 seconds, or 18 frames, and the trace covers 30, so it records the
        // fade and the rest after it.
        camera->Shake(0.5f, 0.3f);
        std::array<Vec2, 30> trace{};
        float largest = 0.0f;
        for (Vec2& offset : trace) {
            runtime.Frame(1.0 / 60.0);
            offset = camera->ShakeOffset();
            largest = std::max(largest, std::hypot(offset.x, offset.y));
            EXPECT_EQ(camera->transform().Position(), pose) << "the shake moved the camera itself";
        }
        EXPECT_GT(largest, 0.1f) << "no visible shake";
        // Each axis may reach the strength of 0.5, so the diagonal limit is 0.5 times the root of
        // 2, about 0.707.
        EXPECT_LE(largest, 0.5f * std::sqrt(2.0f));
        EXPECT_EQ(camera->ShakeOffset(), Vec2(0.0f)) << "still shaking after its time";
        const Vec3 after = camera->WorldToScreenPoint(player->transform().Position(), screen);
        EXPECT_NEAR(after.x, centre.x, 1e-3f);
        EXPECT_NEAR(after.y, centre.y, 1e-3f);
        return trace;
    };
    const auto first = run(1.0f);
    // The arrays are compared exactly, so the offsets may depend on time since the shake began but
    // not on how long the game has run.
    EXPECT_EQ(first, run(1.0f)) << "the same frames shake the same way";
    EXPECT_EQ(first, run(0.0f)) << "a paused game still shakes and settles, on real time";

    // A weaker shake does not cut a strong one short; a stronger one takes over.
    camera->Shake(1.0f, 1.0f);
    runtime.Frame(1.0 / 60.0);
    // If this call replaced the strong shake, the view would still be moving after 71 frames,
    // about 1.18 seconds. The strong one ends after 1 second, so an offset of exactly zero shows
    // the weak one was dropped.
    camera->Shake(0.1f, 5.0f);
    for (int i = 0; i < 70; ++i) {
        runtime.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(camera->ShakeOffset(), Vec2(0.0f));
}

}  // namespace
}  // namespace gw
