// A volume switched off waits inside the physics library for its next use; nothing of that
// may show: it is hit by no query, pushes nothing, is pushed by nothing, and its object stays
// where the game left it.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

TEST(ParkedVolumeTest, ASwitchedOffVolumeMeetsNothingAndComesBackWhereItIsPut) {
    Runtime runtime;
    PhysicsWorld world;
    // A wall in the walker's way along x, switched off, and a body walking through its place.
    GameObject& wall = runtime.CreateObject("wall");
    wall.transform().SetPosition({0.0f, 1.0f, 0.0f});
    wall.AddComponent<BoxCollider>(Vec3(0.5f, 2.0f, 4.0f));
    GameObject& walker = runtime.CreateObject("walker");
    walker.transform().SetPosition({-3.0f, 0.0f, 0.0f});
    Rigidbody& body = walker.AddComponent<Rigidbody>();
    walker.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    world.Step(0.02f);
    wall.SetActive(false);

    std::array<Collider*, 4> found{};
    RaycastHit hit;
    for (int i = 0; i < 150; ++i) {
        body.SetVelocity({2.0f, 0.0f, 0.0f});
        world.Step(0.02f);
        ASSERT_FALSE(Physics::Raycast({0.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, hit, 4.0f))
            << "a ray met the switched-off wall, step " << i;
        ASSERT_EQ(Physics::OverlapSphere({0.0f, 1.0f, 3.0f}, 1.0f, found), 0)
            << "an overlap found the switched-off wall, step " << i;
    }
    EXPECT_GT(walker.transform().Position().x, 2.5f) << "the switched-off wall held the walker";
    EXPECT_EQ(wall.transform().Position(), Vec3(0.0f, 1.0f, 0.0f)) << "the wall's object moved";

    // The walker switched off stays where it was; the wall comes back where it is put.
    const Vec3 stopped = walker.transform().Position();
    walker.SetActive(false);
    wall.transform().SetPosition({0.0f, 1.0f, 6.0f});
    wall.SetActive(true);
    for (int i = 0; i < 10; ++i) {
        world.Step(0.02f);
    }
    EXPECT_EQ(walker.transform().Position(), stopped) << "the switched-off walker moved";
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, hit, 20.0f));
    EXPECT_EQ(hit.gameObject(), &wall);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f) << "the wall came back somewhere else";
    EXPECT_EQ(Physics::Raycast({stopped.x, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, hit, 4.5f), false)
        << "a ray met the switched-off walker";

    // Back on at its old place, the walker is in the way again and is pushed as before.
    walker.SetActive(true);
    body.SetVelocity(vec3::zero);
    world.Step(0.02f);
    ASSERT_TRUE(Physics::Raycast({stopped.x, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject(), &walker);
    EXPECT_NEAR(walker.transform().Position().x, stopped.x, 1e-4f);
    EXPECT_EQ(world.VolumeCount(), 2u);
}

// Pools switch their members off and on every few frames, resize them while they wait and
// throw some away while parked; the broadphase must stay whole through all of it (a parked
// volume is kept off its lists of moving proxies), and the world must tear down with parked
// volumes inside.
TEST(ParkedVolumeTest, PoolChurnKeepsEveryVolumeFindableExactlyWhileOn) {
    Runtime runtime;
    PhysicsWorld world;
    constexpr int kSlots = 40;
    const auto place = [](int slot) { return Vec3(static_cast<float>(slot) * 3.0f, 0.5f, 0.0f); };
    std::vector<GameObject*> slots(kSlots);
    const auto make = [&](int slot) {
        GameObject& object = runtime.CreateObject("member");
        object.transform().SetPosition(place(slot));
        object.AddComponent<SphereCollider>(0.5f);
        slots[slot] = &object;
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        make(slot);
    }
    std::mt19937 random(7);
    std::array<Collider*, 4> found{};
    for (int frame = 0; frame < 200; ++frame) {
        for (int change = 0; change < 6; ++change) {
            const int slot = static_cast<int>(random() % kSlots);
            GameObject& object = *slots[slot];
            switch (random() % 4) {
                case 0:
                    object.SetActive(!object.ActiveSelf());
                    break;
                case 1:  // resized while it waits (or while on)
                    object.GetComponent<SphereCollider>()->SetRadius(0.3f + 0.1f * (random() % 5));
                    break;
                case 2:  // thrown away, parked or not, and a fresh member takes its place
                    if (frame % 3 == 0) {
                        runtime.Destroy(object);
                        make(slot);
                        slots[slot]->SetActive(random() % 2 == 0);
                    }
                    break;
                default:
                    break;
            }
        }
        runtime.RunFrames(1);
        for (int slot = 0; slot < kSlots; ++slot) {
            const bool on = slots[slot]->ActiveInHierarchy();
            ASSERT_EQ(Physics::OverlapSphere(place(slot), 0.1f, found), on ? 1 : 0)
                << "slot " << slot << " at frame " << frame << (on ? " (on)" : " (off)");
        }
    }
}

}  // namespace
}  // namespace gw
