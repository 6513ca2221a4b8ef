// A fan must answer every ray exactly as a plain ray cast does: same volume, same point,
// normal and distance to the bit, whatever the mask, the trigger rule, the length, ties
// between volumes in the same place, or a crowd larger than the fan's buffer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayFan.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

constexpr int kEnemy = 8;
constexpr int kOther = 9;

// The bytes are compared, not the values, so 0.0 against -0.0 counts as a difference that == would
// let through, and a NaN equals itself when its bits match.
bool SameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

class RayFanTest : public ::testing::Test {
  protected:
    // Both members are already built when the constructor body runs, so the runtime gets a live
    // world before a test creates its first object.
    RayFanTest() { runtime.SetPhysics(&world); }

    // The capsule's centre is lifted by 0.9, half of the height 1.8, so the body stands on the
    // given position and a ray at height 1.1 meets its straight side, 0.35 from the axis.
    void Body(Vec3 position, int layer) {
        GameObject& object = runtime.CreateObject("body");
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        object.AddComponent<Rigidbody>();
        object.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    }
    // Shares the enemy layer with the bodies on purpose: a mask cannot tell the two apart, only
    // the trigger rule can.
    void Trigger(Vec3 position) {
        GameObject& object = runtime.CreateObject("trigger");
        object.SetLayer(kEnemy);
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>(0.3f).SetTrigger(true);
    }
    // Has a collider but no Rigidbody, and sits on the other layer so that an enemy mask leaves it
    // out.
    void Wall(Vec3 position) {
        GameObject& object = runtime.CreateObject("wall");
        object.SetLayer(kOther);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>(Vec3(0.8f, 2.0f, 0.8f));
    }

    // Every ray of `count` fans around random origins, fan against plain cast; returns the
    // first difference, empty when there is none.
    std::string CompareFans(int count, float length, uint32_t mask, QueryTriggers triggers) {
        // The fixed seed gives each call the same origins, so a label such as "fan 3 ray 7" points
        // to the same ray on the next run.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> spot(-6.0f, 6.0f);
        for (int f = 0; f < count; ++f) {
            const Vec3 origin{spot(rng), 1.1f, spot(rng)};
            RayFan fan;
            // Begin fixes origin, length, mask and trigger rule for all 25 rays that follow; the
            // plain cast is given the same four values each time.
            fan.Begin(origin, length, mask, triggers);
            for (int r = 0; r <= 24; ++r) {
                // Steps of 0.26 radians reach 6.24 at r = 24, just short of a full turn of 6.28.
                // Adding f turns the next fan by one radian, so fans do not repeat each other's
                // directions.
                const float a = 0.26f * static_cast<float>(r) + static_cast<float>(f);
                // Ray 7 leaves the horizontal plane and is not of unit length: its length is the
                // root of 1.09, about 1.044. Both casts must treat such a direction alike.
                const Vec3 direction{std::cos(a), r == 7 ? 0.3f : 0.0f, std::sin(a)};
                RaycastHit plain;
                RaycastHit fanned;
                const bool a1 = Physics::Raycast(origin, direction, plain, length, mask, triggers);
                const bool a2 = fan.Cast(direction, fanned);
                const std::string where = "fan " + std::to_string(f) + " ray " + std::to_string(r);
                if (a1 != a2) {
                    return where + ": hit " + (a1 ? "lost" : "invented");
                }
                // Hit details are compared only when both casts hit; after a miss the two
                // RaycastHit values carry no answer to compare.
                if (a1 &&
                    (plain.collider != fanned.collider || !SameBits(plain.point, fanned.point) ||
                     !SameBits(plain.normal, fanned.normal) ||
                     std::memcmp(&plain.distance, &fanned.distance, sizeof(float)) != 0)) {
                    return where + ": a different hit";
                }
            }
        }
        return "";
    }

    Runtime runtime;
    PhysicsWorld world;
};

TEST_F(RayFanTest, EveryRayEqualsAPlainCast) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> spot(-7.0f, 7.0f);
    for (int i = 0; i < 60; ++i) {
        // Indices 0, 5, 10 and so on go to the other layer, which makes 12 of the 60 bodies there
        // and 48 enemies.
        Body({spot(rng), 0.0f, spot(rng)}, i % 5 == 0 ? kOther : kEnemy);
    }
    for (int i = 0; i < 15; ++i) {
        Trigger({spot(rng), 1.1f, spot(rng)});
        Wall({spot(rng), 0.0f, spot(rng)});
    }
    // Twins: two volumes in one place, hit at the very same distance.
    Trigger({1.0f, 1.1f, 1.0f});
    Trigger({1.0f, 1.1f, 1.0f});
    runtime.RunFrames(3);  // bodies pushed apart, the broadphase as a battle has it

    struct Case {
        const char* title;
        float length;
        uint32_t mask;
        QueryTriggers triggers;
    };
    const Case cases[] = {
        {"enemy bodies only", 5.0f, LayerBit(kEnemy), QueryTriggers::Ignore},
        {"enemy bodies and triggers", 5.0f, LayerBit(kEnemy), QueryTriggers::Collide},
        {"every layer, long rays", 30.0f, kAllLayers, QueryTriggers::Collide},
        {"the other layer", 8.0f, LayerBit(kOther), QueryTriggers::Ignore},
        {"short rays", 0.5f, kAllLayers, QueryTriggers::Collide},
        {"no length", 0.0f, kAllLayers, QueryTriggers::Collide},
        {"an endless length", INFINITY, kAllLayers, QueryTriggers::Collide},
    };
    for (const Case& c : cases) {
        // The result is compared with an empty string, so a failure prints the first differing fan
        // and ray along with the title.
        EXPECT_EQ(CompareFans(40, c.length, c.mask, c.triggers), "") << c.title;
    }
}

TEST_F(RayFanTest, ACrowdBeyondTheBufferFallsBackToPlainCasts) {
    // The bodies stand in rows of 20, 0.6 apart. That is less than their 0.7 diameter, so
    // neighbours overlap and a ray has many close hits to choose from.
    for (int i = 0; i < static_cast<int>(RayFan::kCapacity) + 40; ++i) {
        Body({0.6f * static_cast<float>(i % 20) - 6.0f, 0.0f,
              0.6f * static_cast<float>(i / 20) - 6.0f},
             kEnemy);
    }
    RayFan fan;
    // Begin answers true here although no candidates are kept. A count of zero therefore does not
    // mean that nothing is in reach; the return value tells that.
    EXPECT_TRUE(fan.Begin({0.0f, 1.1f, 0.0f}, 30.0f, LayerBit(kEnemy)));
    EXPECT_EQ(fan.CandidateCount(), 0u) << "an overflowing fan casts plainly";
    EXPECT_EQ(CompareFans(10, 30.0f, LayerBit(kEnemy), QueryTriggers::Ignore), "");
}

TEST_F(RayFanTest, NothingWithinReachMeansEveryRayMisses) {
    Body({10.0f, 0.0f, 0.0f}, kEnemy);
    Body({0.0f, 0.0f, 2.0f}, kOther);
    Trigger({0.0f, 1.1f, -2.0f});
    RayFan fan;
    EXPECT_FALSE(fan.Begin({0.0f, 1.1f, 0.0f}, 5.0f, LayerBit(kEnemy), QueryTriggers::Ignore))
        << "the far body, the other layer and the trigger are all out of this fan";
    RaycastHit hit;
    // Casting after Begin has returned false is allowed and simply misses.
    EXPECT_FALSE(fan.Cast({1.0f, 0.0f, 0.0f}, hit));
    // The same fan is begun again with a longer reach, and nothing of the empty first fan may
    // remain. Only the body at x = 10 now qualifies.
    EXPECT_TRUE(fan.Begin({0.0f, 1.1f, 0.0f}, 12.0f, LayerBit(kEnemy), QueryTriggers::Ignore));
    EXPECT_EQ(fan.CandidateCount(), 1u);
    ASSERT_TRUE(fan.Cast({1.0f, 0.0f, 0.0f}, hit));
    // The axis is 10 away and the capsule's radius is 0.35, which leaves 9.65 to its near side.
    EXPECT_NEAR(hit.distance, 9.65f, 0.02f);
}

}  // namespace
}  // namespace gw
