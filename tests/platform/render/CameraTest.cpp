#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::BuildScope scope(runtime);
        player = &runtime.CreateObject("Player");
        camera = &runtime.CreateObject("Camera").AddComponent<Camera>();
        camera->target = *player;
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
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, 1}, screen).y, centre.y - 10.0f);
    // A ray through the screen centre comes back to the target.
    const Ray ray = camera->ScreenPointToRay({640.0f, 360.0f}, screen);
    const float t = -ray.origin.y / ray.direction.y;
    EXPECT_LT(Distance(ray.origin + ray.direction * t, player->transform().Position()), 1e-3f);
}

TEST_F(CameraTest, FollowsSmoothlyAtAFixedAngleAndStopsWithTime) {
    const Quat angle = camera->transform().Rotation();
    player->transform().SetPosition({10, 0, 5});
    runtime.Frame(1.0 / 60.0);
    const float firstGap = Distance(camera->transform().Position(), camera->DesiredPosition());
    EXPECT_GT(firstGap, 1.0f) << "a smoothed follow does not jump";
    EXPECT_LT(firstGap, Length(Vec3{10, 0, 5}));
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
    EXPECT_EQ(camera->transform().Position(), held);
}

TEST_F(CameraTest, GoneTargetLeavesTheCameraWhereItIs) {
    const Vec3 at = camera->transform().Position();
    runtime.Destroy(*player);
    runtime.Frame(1.0 / 60.0);
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(camera->transform().Position(), at);
}

}  // namespace
}  // namespace gw
