// The physics world with the crowd grid keeping dynamic bodies apart: bodies push apart,
// stay on the floor, give way to kinematic bodies and walls, and are still seen by rays,
// overlap queries and triggers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// Runs the crowd grid inside a real physics world, with rigid bodies and colliders, and judges it
// by transforms, trigger callbacks and queries. Helper functions build enemies and characters that
// stand with their feet at their object's position. Scenes with a Walker advance through the
// runtime's frames, which let it steer its body in OnStep; the others step the world directly and
// move bodies by hand. The physics world is handed to the runtime before any object is created.
enum class Drive { Velocity, MovePosition };

// Walks its body towards a point each physics step, the two ways the game drives bodies.
class Walker : public Component {
  public:
    Walker(Drive drive, Vec3 goal) : drive_(drive), goal_(goal) {}
    // Aims anew from the body's current position, so an enemy pushed off its line turns back to
    // the goal. The object needs a Rigidbody by the first step, because the lookup is dereferenced
    // at once.
    void OnStep() override {
        Rigidbody& body = *gameObject().GetComponent<Rigidbody>();
        Vec3 to = goal_ - body.Position();
        // With the height dropped, both the stop distance and the speed of 2 are measured along
        // the floor.
        to.y = 0.0f;
        const Vec3 velocity = Length(to) < 0.9f ? vec3::zero : Normalized(to) * 2.0f;
        if (drive_ == Drive::Velocity) {
            body.SetVelocity(velocity);
        } else {
            body.MovePosition(body.Position() + velocity * Time::FixedDeltaTime());
            // Leaves no velocity to add to the move, so the position target alone drives the body.
            body.SetVelocity(vec3::zero);
        }
    }

  private:
    Drive drive_;
    Vec3 goal_;
};

// Counts rather than sets a flag, so a trigger that reports the same visit twice is noticed.
class Hits : public Component {
  public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    int enters = 0;
};

GameObject& MakeEnemy(Runtime& runtime, Vec3 position) {
    GameObject& object = runtime.CreateObject("enemy");
    object.transform().SetPosition(position);
    object.AddComponent<Rigidbody>();
    // Half the height of 1.8, which puts the capsule's lower end at the object's position.
    object.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    return object;
}

GameObject& MakeCharacter(Runtime& runtime, Vec3 position) {
    GameObject& object = runtime.CreateObject("character");
    object.transform().SetPosition(position);
    // Kinematic: it goes where MovePosition sends it and the crowd can't push it.
    object.AddComponent<Rigidbody>().SetKinematic(true);
    object.AddComponent<CapsuleCollider>(0.4f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    return object;
}

float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class CrowdWorld : public testing::Test {
  protected:
    CrowdWorld() : world(PhysicsSettings{.crowd = CrowdMode::Grid}) { runtime.SetPhysics(&world); }
    // Declared before the world, so it is built first and destroyed last.
    Runtime runtime;
    PhysicsWorld world;
};

TEST_F(CrowdWorld, ACrowdDrivenAtTheCharacterRingsItKeepsApartAndStaysOnTheFloor) {
    for (Drive drive : {Drive::Velocity, Drive::MovePosition}) {
        SCOPED_TRACE(drive == Drive::Velocity ? "velocity" : "move position");
        // Each way of driving gets a runtime and world of its own, so the second crowd doesn't
        // meet the first. The seed is the same, so both start from the same places.
        Runtime scene;
        PhysicsWorld physics(PhysicsSettings{.crowd = CrowdMode::Grid});
        scene.SetPhysics(&physics);
        MakeCharacter(scene, vec3::zero);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<GameObject*> crowd;
        for (int i = 0; i < 150; ++i) {
            const float heading = unit(rng) * 6.2831853f;
            const float distance = 6.0f + unit(rng) * 4.0f;
            GameObject& enemy = MakeEnemy(
                scene, {distance * std::cos(heading), 0.0f, distance * std::sin(heading)});
            enemy.AddComponent<Walker>(drive, vec3::zero);
            crowd.push_back(&enemy);
        }
        scene.RunFrames(600);

        float nearest = 1e9f;
        int ring = 0;
        for (size_t i = 0; i < crowd.size(); ++i) {
            const Vec3 a = crowd[i]->transform().Position();
            // Exact on purpose: pushes act along the floor only, so the height may not change even
            // by rounding.
            ASSERT_EQ(a.y, 0.0f) << "a body left the floor";
            const float toCharacter = FlatDistance(a, vec3::zero);
            ASSERT_GE(toCharacter, 0.75f - 1e-3f) << "a body inside the character";
            // Walkers drop their speed to zero inside 0.9, so this counts those pressed on almost
            // to the touching distance of 0.75.
            ring += toCharacter < 0.8f ? 1 : 0;
            for (size_t k = i + 1; k < crowd.size(); ++k) {
                nearest = std::min(nearest, FlatDistance(a, crowd[k]->transform().Position()));
            }
        }
        EXPECT_GT(nearest, 0.63f) << "capsules of radius 0.35 touch at 0.70";
        EXPECT_GE(ring, 5) << "the crowd closes round the character";
    }
}

TEST_F(CrowdWorld, AMovingCharacterAndAWallPushTheCrowdAndNothingPushesThem) {
    GameObject& character = MakeCharacter(runtime, {-3.0f, 0.0f, 0.0f});
    Rigidbody& mover = *character.GetComponent<Rigidbody>();
    // A fixed wall (a volume without a body) with its face at x = 3.
    GameObject& wall = runtime.CreateObject("wall");
    wall.transform().SetPosition({3.25f, 1.0f, 0.0f});
    wall.AddComponent<BoxCollider>(Vec3(0.5f, 2.0f, 6.0f));
    std::vector<GameObject*> row;
    for (int i = 0; i < 6; ++i) {
        // Neighbours start sqrt(0.72² + 0.1²) = 0.727 apart, just clear of each other. The zigzag
        // matters: in a perfectly straight row the pushes would have no sideways part to let
        // enemies slip out.
        const float z = i % 2 == 0 ? 0.05f : -0.05f;
        row.push_back(&MakeEnemy(runtime, {-1.5f + static_cast<float>(i) * 0.72f, 0.0f, z}));
    }
    // The character walks into the row and presses it against the wall, leaving room for
    // one file of enemies between the two.
    for (int step = 0; step < 200; ++step) {
        const Vec3 at = character.transform().Position();
        // From -3 it takes 113 steps of 0.04 to pass 1.5, ending near 1.52, and the remaining
        // steps let the crowd settle. The gap from 1.9 to the wall at 3 is 1.1, enough for one
        // enemy of width 0.7 but not for two.
        if (at.x < 1.5f) {
            mover.MovePosition(at + Vec3(0.04f, 0.0f, 0.0f));
        }
        world.Step(0.02f);
        for (const GameObject* enemy : row) {
            const Vec3 p = enemy->transform().Position();
            ASSERT_GE(FlatDistance(p, character.transform().Position()), 0.75f - 1e-3f)
                << "an enemy inside the character, step " << step;
            // The wall's face less the enemy's radius: 2.65.
            ASSERT_LE(p.x, 3.0f - 0.35f + 1e-3f) << "an enemy in the wall, step " << step;
            ASSERT_EQ(p.y, 0.0f);
        }
    }
    EXPECT_NEAR(character.transform().Position().x, 1.5f, 0.05f) << "nothing pushes it";
    float nearest = 1e9f;
    for (size_t i = 0; i < row.size(); ++i) {
        for (size_t k = i + 1; k < row.size(); ++k) {
            nearest = std::min(nearest, FlatDistance(row[i]->transform().Position(),
                                                     row[k]->transform().Position()));
        }
    }
    EXPECT_GT(nearest, 0.69f) << "the row gave way sideways instead of into itself";
}

TEST_F(CrowdWorld, CrowdMembersAreSeenByRaysOverlapsAndTriggers) {
    GameObject& enemy = MakeEnemy(runtime, {2.0f, 0.0f, 0.0f});
    enemy.AddComponent<Walker>(Drive::Velocity, Vec3(8.0f, 0.0f, 0.0f));
    GameObject& shot = runtime.CreateObject("shot");
    shot.transform().SetPosition({4.0f, 1.1f, 0.0f});
    shot.AddComponent<SphereCollider>(0.2f).SetTrigger(true);
    Hits& hits = shot.AddComponent<Hits>();

    RaycastHit hit;
    // Asked before any step has run, so a new collider must be visible to queries straight away.
    // The ray meets the capsule's side at 1.65, well before the trigger.
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.1f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 2.0f - 0.35f, 0.02f);
    EXPECT_EQ(hit.gameObject(), &enemy);
    std::array<Collider*, 4> found{};
    // The sphere reaches back to x = 2.2 and the enemy's side is at 2.35, while the trigger only
    // begins at 3.8.
    EXPECT_EQ(Physics::OverlapSphere({2.5f, 1.0f, 0.0f}, 0.3f, found), 1);

    runtime.RunFrames(90);  // the walker crosses the trigger on its way
    EXPECT_EQ(hits.enters, 1);
    EXPECT_GT(enemy.transform().Position().x, 4.0f);
    // The trigger now lies between the ray's start and the enemy, so it has to be ignored for the
    // ray to reach the body.
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.1f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 10.0f, kAllLayers,
                                 QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, enemy.transform().Position().x - 0.35f, 0.02f)
        << "rays see the body where the grid put it";
}

TEST_F(CrowdWorld, SwitchingTheCrowdModeKeepsTheBodiesAndBothSeparate) {
    std::vector<GameObject*> pair = {&MakeEnemy(runtime, {0.0f, 0.0f, 0.0f}),
                                     &MakeEnemy(runtime, {0.3f, 0.0f, 0.0f})};
    // The overlap is 0.4, so each body moves 0.2, which is within the limit of 0.7 * 0.35 = 0.245
    // a step. One step is therefore enough.
    world.Step(0.02f);
    EXPECT_NEAR(FlatDistance(pair[0]->transform().Position(), pair[1]->transform().Position()),
                0.7f, 1e-3f)
        << "the grid parts them in one step";
    const Vec3 before = pair[0]->transform().Position();
    world.SetCrowd(CrowdMode::Bullet);
    EXPECT_EQ(world.Crowd(), CrowdMode::Bullet);
    EXPECT_EQ(pair[0]->transform().Position(), before);
    pair[1]->GetComponent<Rigidbody>()->SetPosition({0.2f, 0.0f, 0.0f});
    // Bullet's solver gets many steps and a looser bound than the grid, which is held to 0.7 after
    // a single one.
    for (int step = 0; step < 50; ++step) {
        world.Step(0.02f);
    }
    EXPECT_GT(FlatDistance(pair[0]->transform().Position(), pair[1]->transform().Position()), 0.6f)
        << "Bullet's solver parts them again";
    world.SetCrowd(CrowdMode::Grid);
    // A body put down on another comes out within a few steps (a push moves a body at most
    // 0.7 of its radius a step, so that a respawn never shoves a crowd about).
    pair[1]->GetComponent<Rigidbody>()->SetPosition(pair[0]->transform().Position());
    for (GameObject* body : pair) {
        body->GetComponent<Rigidbody>()->SetVelocity(vec3::zero);  // what Bullet's push left
    }
    // From one spot the pair can gain at most 2 * 0.245 = 0.49 a step, so reaching 0.7 takes at
    // least two.
    for (int step = 0; step < 3; ++step) {
        world.Step(0.02f);
    }
    EXPECT_NEAR(FlatDistance(pair[0]->transform().Position(), pair[1]->transform().Position()),
                0.7f, 1e-3f)
        << "and back on the grid, even from one spot";
}

}  // namespace
}  // namespace gw
