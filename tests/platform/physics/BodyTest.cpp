/*
 * Runs rigid bodies through whole frames of a Runtime with a PhysicsWorld attached and checks
 * where their transforms end up. A component steers its body in each physics step, the world
 * resolves the contacts, and the result is read back from the transform. The tests cover a crowd
 * converging on one point, changes passing between transform and body in both directions, a
 * kinematic body pushing a dynamic one, and several colliders on a single object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

enum class Drive { Velocity, MovePosition };

// Walks its body towards a point each physics step, the two ways the game drives bodies.
class Walker : public Component {
  public:
    Walker(Drive drive, Vec3 goal) : drive_(drive), goal_(goal) {}
    void OnStep() override {
        // Looked up on its own object and used unchecked, so a Walker needs a Rigidbody beside it.
        Rigidbody& body = *gameObject().GetComponent<Rigidbody>();
        Vec3 to = goal_ - body.Position();
        // Steering is over the floor only; a height difference must neither slow the walk nor keep
        // it from arriving.
        to.y = 0.0f;
        // At speed 2 a step of 0.02 s covers 0.04, less than this radius, so a walker does not hop
        // back and forth over the goal. Leaving early also avoids normalizing a vector of zero
        // length.
        if (Length(to) < 0.05f) {
            body.SetVelocity(vec3::zero);
            return;
        }
        const Vec3 velocity = Normalized(to) * 2.0f;
        if (drive_ == Drive::Velocity) {
            body.SetVelocity(velocity);
        } else {
            body.MovePosition(body.Position() + velocity * Time::FixedDeltaTime());
            // The move already carries this step's travel, so a velocity left on the body would
            // add to it.
            body.SetVelocity(vec3::zero);
        }
    }

  private:
    Drive drive_;
    Vec3 goal_;
};

// The capsule's centre is raised by half its height, so the object's position marks where it
// stands, not its middle. The runtime keeps the object; callers only get a reference.
GameObject& MakeEnemy(Runtime& runtime, Vec3 position) {
    GameObject& object = runtime.CreateObject("enemy");
    object.transform().SetPosition(position);
    object.AddComponent<Rigidbody>();
    object.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    return object;
}

TEST(BodyTest, ACrowdDrivenToOnePointPushesApartAndStaysOnTheFloor) {
    for (Drive drive : {Drive::Velocity, Drive::MovePosition}) {
        SCOPED_TRACE(drive == Drive::Velocity ? "velocity" : "move position");
        Runtime runtime;
        PhysicsWorld world;
        runtime.SetPhysics(&world);
        // A fixed seed gives both ways of driving the same starting crowd, and a failure can be
        // repeated.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<GameObject*> crowd;
        for (int i = 0; i < 100; ++i) {
            const float heading = unit(rng) * 6.2831853f;
            // Starts lie in a ring 6 to 10 units out. At speed 2 even the farthest walker needs
            // only 5 s if nothing blocks it, half of the time run below.
            const float distance = 6.0f + unit(rng) * 4.0f;
            GameObject& enemy = MakeEnemy(
                runtime, {distance * std::cos(heading), 0.0f, distance * std::sin(heading)});
            enemy.AddComponent<Walker>(drive, vec3::zero);
            crowd.push_back(&enemy);
        }
        runtime.RunFrames(600);  // 10 s: long enough for every walker to reach the pile

        float nearest = 1e9f;
        float closestToGoal = 1e9f;
        for (size_t i = 0; i < crowd.size(); ++i) {
            const Vec3 a = crowd[i]->transform().Position();
            // Exact on purpose: height must not change at all, so even a slight lift from bodies
            // pressing together fails.
            ASSERT_EQ(a.y, 0.0f) << "a body left the floor";
            closestToGoal = std::min(closestToGoal, Length(a));
            // Starts at i + 1 so each pair is measured once and no body against itself.
            for (size_t k = i + 1; k < crowd.size(); ++k) {
                nearest = std::min(nearest, Distance(a, crowd[k]->transform().Position()));
            }
        }
        // Capsules of radius 0.35 touch at 0.7; a solver lets them sink in a little.
        EXPECT_GT(nearest, 0.65f) << "bodies stacked into each other";
        EXPECT_LT(closestToGoal, 0.5f) << "the crowd never reached the point";
    }
}

TEST(BodyTest, TransformsAndBodiesFollowEachOther) {
    Runtime runtime;
    runtime.clock().targetFrameRate = 50;  // one physics step per frame
    PhysicsWorld world;
    runtime.SetPhysics(&world);
    GameObject& enemy = MakeEnemy(runtime, vec3::zero);
    Rigidbody& body = *enemy.GetComponent<Rigidbody>();

    body.SetVelocity({1.0f, 5.0f, 0.0f});  // no height change, whatever the velocity says
    runtime.RunFrames(1);
    // One step of 0.02 s at speed 1.
    EXPECT_NEAR(enemy.transform().Position().x, 0.02f, 1e-5f);
    EXPECT_EQ(enemy.transform().Position().y, 0.0f);

    // Cleared before the teleport, or the next step would carry the body 0.02 past the place being
    // checked.
    body.SetVelocity(vec3::zero);
    enemy.transform().SetPosition({5.0f, 0.0f, 5.0f});
    const Quat turned = AngleAxis(90.0f, vec3::up);
    enemy.transform().SetRotation(turned);
    runtime.RunFrames(1);
    EXPECT_NEAR(Distance(enemy.transform().Position(), {5.0f, 0.0f, 5.0f}), 0.0f, 1e-5f)
        << "moving the transform teleports the body";
    EXPECT_LT(Angle(enemy.transform().Rotation(), turned), 0.1f) << "the game's turn sticks";

    // A kinematic body walked into a resting dynamic one shoves it along.
    GameObject& wall = runtime.CreateObject("pusher");
    // Radii of 0.4 and 0.35 touch at 0.75, so the pusher starts with a gap of 0.25 to the enemy at
    // x = 5. Fifty moves of 0.04 take it from 4 to 6, beyond where the enemy stood.
    wall.transform().SetPosition({4.0f, 0.0f, 5.0f});
    Rigidbody& pusher = wall.AddComponent<Rigidbody>();
    pusher.SetKinematic(true);
    wall.AddComponent<CapsuleCollider>(0.4f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    for (int i = 0; i < 50; ++i) {
        // Each target builds on the transform, so a frame has to run between moves to bring the
        // new position back.
        pusher.MovePosition(wall.transform().Position() + Vec3(0.04f, 0.0f, 0.0f));
        runtime.RunFrames(1);
        // Takes away any speed gained from the contact, so the enemy advances by being pushed and
        // not by coasting.
        body.SetVelocity(vec3::zero);
    }
    EXPECT_NEAR(wall.transform().Position().x, 6.0f, 1e-3f) << "kinematic bodies go where told";
    // Slightly under the touching distance of 0.75, leaving room for the solver to let them sink
    // in a little.
    EXPECT_GT(enemy.transform().Position().x - wall.transform().Position().x, 0.7f)
        << "the dynamic body was pushed ahead";
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// Counts stay reports, which would keep coming for as long as an overlap lasted.
class ReportCounter : public Component {
  public:
    void OnTriggerStay(Collider&) override { ++reports; }
    int reports = 0;
};

TEST(BodyTest, VolumesOfOneObjectNeverTouchEachOther) {
    Runtime runtime;
    PhysicsWorld world;
    runtime.SetPhysics(&world);
    GameObject& enemy = MakeEnemy(runtime, vec3::zero);
    // Set 0.2 off the capsule's axis, so if the two did collide the push would have a sideways
    // direction and show up in the position.
    enemy.AddComponent<SphereCollider>(0.5f).SetCenter({0.2f, 0.9f, 0.0f});  // solid, inside
    enemy.AddComponent<SphereCollider>(1.0f).SetTrigger(true);
    auto& counter = enemy.AddComponent<ReportCounter>();
    runtime.RunFrames(30);
    // Nothing drives this body, so any movement could only come from its own colliders.
    EXPECT_EQ(enemy.transform().Position(), vec3::zero) << "the body pushed itself";
    EXPECT_EQ(counter.reports, 0) << "a volume reported its own object";
}

}  // namespace
}  // namespace gw
