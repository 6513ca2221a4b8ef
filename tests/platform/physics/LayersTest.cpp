/*
 * Checks layer names, masks and the collision matrix on a bare PhysicsLayers, then a collider on a
 * bad layer in a world. Mistakes show up as logged errors while the call carries on, so the
 * LogCapture must exist before the call under test.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

TEST(LayersTest, NamesMasksAndTheMatrix) {
    PhysicsLayers layers;
    layers.SetName(8, "Enemy");
    layers.SetName(9, "Pickup");
    EXPECT_EQ(layers.NameToLayer("Pickup"), 9);
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.Mask({"Enemy", "Pickup"}), LayerBit(8) | LayerBit(9));

    layers.SetCollides(9, 8, false);
    EXPECT_FALSE(layers.Collides(8, 9)) << "the matrix is symmetric";
    EXPECT_TRUE(layers.Collides(9, 9));
    EXPECT_EQ(layers.CollisionMask(8), kAllLayers & ~LayerBit(9));

    LogCapture log;
    // The unknown name adds no bit, while the known one still counts.
    EXPECT_EQ(layers.Mask({"Enemy", "Enemies"}), LayerBit(8));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Enemies\""));
    // One past the end: layers run from 0 to 31, one bit each.
    layers.SetCollides(8, 32, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "32"));
}

TEST(LayersTest, AnObjectOnALayerOutOfRangeIsNamedAndMeetsNothing) {
    Runtime runtime;
    PhysicsWorld world;
    LogCapture log;
    GameObject& object = runtime.CreateObject("Crate");
    object.SetLayer(40);
    object.AddComponent<SphereCollider>(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Crate\" is on layer 40"));
    std::array<Collider*, 2> found{};
    EXPECT_EQ(Physics::OverlapSphere(vec3::zero, 1.0f, found), 0);
}

}  // namespace
}  // namespace gw
