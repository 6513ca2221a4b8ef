/*
 * Checks rays and sphere overlaps against a small scene of standing capsules and a trigger. The
 * fixture ties the world to the runtime first, then each test places its objects and asks through
 * the static Physics functions, mostly without running a frame, so the answers must come from
 * colliders as they were just placed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

constexpr int kEnemy = 8;
constexpr int kOther = 9;

class QueryTest : public ::testing::Test {
  protected:
    QueryTest() { runtime.SetPhysics(&world); }

    // The capsule's centre is raised by half its height, so the position given is where the enemy
    // stands.
    GameObject& Enemy(const std::string& name, Vec3 position, int layer = kEnemy) {
        GameObject& object = runtime.CreateObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        object.AddComponent<Rigidbody>();
        object.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
        return object;
    }

    Runtime runtime;
    PhysicsWorld world;
};

TEST_F(QueryTest, RayFindsTheNearestVolumeOnItsMaskWithinItsLength) {
    Enemy("near", {2.0f, 0.0f, 0.0f});
    Enemy("far", {4.0f, 0.0f, 0.0f});
    Enemy("other layer", {1.0f, 0.0f, 0.0f}, kOther);
    GameObject& pickup = runtime.CreateObject("trigger");
    pickup.SetLayer(kEnemy);
    pickup.transform().SetPosition({1.5f, 1.1f, 0.0f});
    pickup.AddComponent<SphereCollider>(0.1f).SetTrigger(true);

    struct Case {
        const char* title;
        Vec3 direction;
        float length;
        uint32_t mask;
        QueryTriggers triggers;
        const char* expected;  // null: no hit
        float distance;
    };
    // Expected distances are the centre's x less the radius: 2 - 0.35 = 1.65 for the near enemy,
    // 1.5 - 0.1 = 1.4 for the trigger and 1 - 0.35 = 0.65 for the other layer. A length of 1.6
    // therefore ends just short of the near enemy.
    const Case cases[] = {
        {"nearest solid on the mask",
         {1, 0, 0},
         10,
         LayerBit(kEnemy),
         QueryTriggers::Ignore,
         "near",
         1.65f},
        {"triggers are hit unless ignored",
         {1, 0, 0},
         10,
         LayerBit(kEnemy),
         QueryTriggers::Collide,
         "trigger",
         1.4f},
        {"the mask picks the layer",
         {1, 0, 0},
         10,
         LayerBit(kOther),
         QueryTriggers::Ignore,
         "other layer",
         0.65f},
        {"too short", {1, 0, 0}, 1.6f, LayerBit(kEnemy), QueryTriggers::Ignore, nullptr, 0},
        {"pointing away", {-1, 0, 0}, 10, kAllLayers, QueryTriggers::Collide, nullptr, 0},
        {"no direction", {0, 0, 0}, 10, kAllLayers, QueryTriggers::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RaycastHit hit;
        // The direction is passed three units long, so length and distance must be in world units,
        // not multiples of the vector. A zero direction stays zero and must find nothing.
        const bool found = Physics::Raycast({0.0f, 1.1f, 0.0f}, c.direction * 3.0f, hit, c.length,
                                            c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) {
            continue;
        }
        EXPECT_EQ(hit.gameObject()->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);  // Bullet casts convex shapes to about 1 cm
        EXPECT_NEAR(hit.point.x, c.distance, 0.02f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    }
}

TEST_F(QueryTest, OverlapSphereFillsAtMostTheBufferWithDistinctVolumes) {
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < 11; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 11.0f;
        // Neighbours on the circle are 4 * sin(pi / 11) = 1.13 apart, so the capsules don't
        // overlap.
        Enemy("in " + std::to_string(i), {2.0f * std::cos(a), 0.0f, 2.0f * std::sin(a)});
    }
    Enemy("outside", {5.0f, 0.0f, 0.0f});
    Enemy("masked out", {0.0f, 0.0f, 0.0f}, kOther);

    // Starts out all null, which lets the check on slot 10 show that it was never written.
    std::array<Collider*, 20> buffer{};
    auto names = [&](int count) {
        std::set<std::string> seen;
        for (int i = 0; i < count; ++i) {
            seen.insert(buffer[static_cast<size_t>(i)]->gameObject().Name());
        }
        return seen;
    };
    // Eleven enemies match but the span has room for ten, so the count returned is what was
    // stored, not what was there.
    const int ten =
        Physics::OverlapSphere(vec3::zero, 2.5f, std::span(buffer).first(10), LayerBit(kEnemy));
    EXPECT_EQ(ten, 10);
    EXPECT_EQ(names(ten).size(), 10u) << "each volume once";
    EXPECT_EQ(buffer[10], nullptr) << "nothing written past the buffer given";

    const int all = Physics::OverlapSphere(vec3::zero, 2.5f, buffer, LayerBit(kEnemy));
    EXPECT_EQ(all, 11);
    EXPECT_FALSE(names(all).contains("outside"));
    EXPECT_FALSE(names(all).contains("masked out"));
}

TEST_F(QueryTest, QueriesSeeATeleportedBodyAtOnce) {
    GameObject& enemy = Enemy("enemy", {0.0f, 0.0f, 0.0f});
    runtime.RunFrames(1);
    // No frame runs after this, so the queries must follow the body's new position without waiting
    // for a step.
    enemy.GetComponent<Rigidbody>()->SetPosition({20.0f, 0.0f, 0.0f});
    std::array<Collider*, 4> buffer{};
    EXPECT_EQ(Physics::OverlapSphere(vec3::zero, 1.0f, buffer), 0);
    EXPECT_EQ(Physics::OverlapSphere({20.0f, 0.0f, 0.0f}, 1.0f, buffer), 1);
}

}  // namespace
}  // namespace gw
