/*
 * Drives the character with a scripted stick through whole runtime frames and checks position,
 * facing, animation state and speed. Every case builds a new World, whose constructor resets the
 * shared statics, and then a character. Modifiers must therefore be set after the World and before
 * the first Step.
 */
#include <gtest/gtest.h>

#include "core/GlobalVar.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/input/ScriptedInput.h"
#include "player/Player.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerController.h"

namespace gw {
namespace {

TEST(PlayerMovement, AnyDeflectionRunsAtFullSpeedInItsDirection) {
    const struct {
        // A step covers 4 × 0.02 = 0.08 units however far the stick is pushed, so 0.1 and 1.0 give
        // the same length, while (0.6, 0.8) splits it into 0.048 and 0.064. Stick y becomes world
        // z.
        Vec2 stick;
        Vec3 moved;  // after one 0.02 s step at speed 4
    } cases[] = {
        {{0.1f, 0.0f}, {0.08f, 0.0f, 0.0f}},   {{0.6f, 0.8f}, {0.048f, 0.0f, 0.064f}},
        {{-1.0f, 0.0f}, {-0.08f, 0.0f, 0.0f}}, {{0.0f, -0.05f}, {0.0f, 0.0f, -0.08f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << k.stick.x << ", " << k.stick.y);
        playertest::World world;
        playertest::Character c = playertest::MakeCharacter(world.runtime);
        world.Step();  // starts the hub
        const Vec3 start = c.root->transform().Position();
        ScriptedInput input;
        input.SetAxes(k.stick);
        world.Step();
        const Vec3 moved = c.root->transform().Position() - start;
        EXPECT_NEAR(moved.x, k.moved.x, 1e-4f);
        EXPECT_NEAR(moved.y, 0.0f, 1e-6f);
        EXPECT_NEAR(moved.z, k.moved.z, 1e-4f);
        // The movement shows in the position alone; the body must be left with no velocity that
        // would carry it on after release.
        EXPECT_EQ(c.controller->_rigidbody->Velocity(), vec3::zero);
    }
}

TEST(PlayerMovement, TheBodyTurnsSixteenPercentPerStepAndKeepsItsFacingOnRelease) {
    playertest::World world;
    playertest::Character c = playertest::MakeCharacter(world.runtime);
    auto& animator = c.root->AddComponent<Animator>();
    c.controller->playerAnimator->animator = animator;
    world.Step();
    ScriptedInput input;
    input.SetAxes({1, 0});  // a quarter turn from the start facing (+z) to +x
    world.Step();
    const Quat facing = c.rotator->transform().LocalRotation();
    // One step closes 16 percent of the remaining angle, here 90 × 0.16 = 14.4 degrees.
    EXPECT_NEAR(Angle(facing, IdentityQuat()), 90.0f * 0.16f, 0.05f);
    EXPECT_EQ(animator.GetInteger(PlayerAnimator::AnimState), 1);

    input.SetAxes({0, 0});
    const Vec3 at = c.root->transform().Position();
    world.Step();
    EXPECT_EQ(c.root->transform().Position(), at) << "a released stick stops at once";
    EXPECT_NEAR(Angle(c.rotator->transform().LocalRotation(), facing), 0.0f, 1e-3f);
    EXPECT_EQ(animator.GetInteger(PlayerAnimator::AnimState), 0);
}

TEST(PlayerMovement, TheSpeedModifierActsOnceAndOnlyAboveZero) {
    const struct {
        float modifier;
        // The modifier is a percentage of the base speed 4: 25 gives 4 × 1.25 = 5, and -10 is
        // ignored instead of slowing the character.
        float speed;
    } cases[] = {{25.0f, 5.0f}, {10.0f, 4.4f}, {0.0f, 4.0f}, {-10.0f, 4.0f}};
    for (const auto& k : cases) {
        playertest::World world;
        GlobalVar::movespeedModifBuff = k.modifier;
        playertest::Character c = playertest::MakeCharacter(world.runtime);
        // Three steps expose a modifier applied again on each step: 25 would then reach 4 × 1.25³
        // = 7.8 instead of 5.
        world.Step(3);
        EXPECT_NEAR(c.controller->baseSpeed, k.speed, 1e-5f) << "modifier " << k.modifier;
    }
}

}  // namespace
}  // namespace gw
