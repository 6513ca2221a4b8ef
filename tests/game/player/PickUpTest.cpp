/*
 * Checks the coin and chest pools, which reuse a fixed set of objects in a ring, and the magnet
 * that draws coins to the player and pays them out. Pools are filled from templates built here,
 * and a playertest world advances the magnet in fixed steps. Collected coins are followed through
 * the collector's movable list into the player's experience and the level's reward money.
 */
#include <gtest/gtest.h>

#include "core/GlobalVar.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "player/Chest.h"
#include "player/Money.h"
#include "player/PickUpCollector.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/PoolChest.h"
#include "player/PoolMoney.h"
#include "scenes/Layers.h"

namespace gw {
namespace {

// Each coin carries its own trigger sphere and a handle to it, through which the trigger can be
// switched off once the coin is caught.
Template CoinTemplate() {
    return Template("Coin", [](GameObject& root) {
        root.SetLayer(layers::Pickup);
        auto& volume = root.AddComponent<SphereCollider>(0.4f);
        volume.SetTrigger(true);
        root.AddComponent<Money>().sphereCollider = volume;
    });
}

PoolMoney& MakeCoinPool(Runtime& runtime, int count) {
    Runtime::BuildScope scope(runtime);
    auto& pool = runtime.CreateObject("PoolMoney").AddComponent<PoolMoney>();
    // The count and the template must be in place before Init, which fills the pool from them.
    pool.count = count;
    pool.moneyPrefab = CoinTemplate();
    pool.Init();
    return pool;
}

TEST(PickUpPools, TheRingReusesTheOldestCoinWhereverItIs) {
    playertest::World world;
    PoolMoney& pool = MakeCoinPool(world.runtime, 50);
    ASSERT_EQ(pool.moneys.Size(), 50u);
    for (const auto& coin : pool.moneys) {
        EXPECT_FALSE(coin->gameObject().ActiveSelf()) << "pooled coins start hidden";
    }
    // Fills every slot once with values that name their coin: coin 7 lies at x = 7 and holds 7
    // money and 70 experience.
    for (int i = 0; i < 50; ++i) {
        pool.SpawnMoney({static_cast<float>(i), 3.0f, 1.0f}, i, 10 * i);
    }
    Money& first = *pool.moneys[0].Get();
    EXPECT_TRUE(first.gameObject().ActiveSelf());
    const Vec3 lying = first.transform().Position();
    EXPECT_EQ(lying.x, 0.0f);
    EXPECT_GE(lying.y, 0.0f) << "the given height is replaced";
    EXPECT_LE(lying.y, 0.05f);
    EXPECT_EQ(lying.z, 1.0f);
    // A turn about the vertical leaves the up vector unchanged, while a tilt would bring its y
    // below 1.
    const Vec3 up = first.transform().Rotation() * vec3::up;
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "turned about the vertical only";

    // All 50 coins are still lying about, so the ring comes round to slot 0 and moves a coin that
    // nobody has collected.
    pool.SpawnMoney({-7.0f, 0.0f, -8.0f}, 99, 123);  // the 51st
    EXPECT_EQ(first.transform().Position().x, -7.0f);
    EXPECT_EQ(first.transform().Position().z, -8.0f);
    EXPECT_EQ(first.money, 99);
    EXPECT_EQ(first.experience, 123);
    EXPECT_EQ(pool.moneys[1]->money, 1) << "the second coin stays where it lay";

    pool._Reset();
    for (const auto& coin : pool.moneys) {
        EXPECT_FALSE(coin->gameObject().ActiveSelf());
    }
}

TEST(PickUpPools, ChestsRingAndHideWhenCollected) {
    playertest::World world;
    Runtime::BuildScope scope(world.runtime);
    auto& pool = world.runtime.CreateObject("PoolChest").AddComponent<PoolChest>();
    pool.count = 2;
    pool.chestPrefab = Template("Chest", [](GameObject& root) {
        auto& volume = root.AddComponent<SphereCollider>(0.7f);
        volume.SetTrigger(true);
        root.AddComponent<Chest>().sphereCollider = volume;
    });
    pool.Init();
    pool.SpawnChest({1, 2, 3});
    pool.SpawnChest({4, 5, 6});
    // With two slots the third chest takes over the first. Unlike a coin, a chest keeps the height
    // it is given.
    pool.SpawnChest({7, 8, 9});
    EXPECT_EQ(pool.chests[0]->transform().Position(), (Vec3{7, 8, 9}));
    EXPECT_EQ(pool.chests[1]->transform().Position(), (Vec3{4, 5, 6}));
    pool.chests[0]->Collect();
    EXPECT_FALSE(pool.chests[0]->gameObject().ActiveSelf());
}

TEST(PickUpMagnet, PullsInAStraightLineAndCollectsWithinAQuarterUnit) {
    playertest::World world;
    playertest::Character c = playertest::MakeCharacter(world.runtime);
    world.Step();
    PoolMoney& pool = MakeCoinPool(world.runtime, 2);
    // Two units from the pull target (0, 1.1, 0), out of the magnet's reach.
    pool.SpawnMoney({0, 0, 0}, 5, 20);
    Money& coin = *pool.moneys[0].Get();
    // Placed by hand because SpawnMoney replaces the height, and the pull has to run along x alone
    // for the step count to work out.
    coin.transform().SetPosition({2.0f, 1.1f, 0.0f});
    // With its trigger off the coin cannot be caught through contact as well, so Add is its one
    // way into the collector.
    coin.sphereCollider->SetEnabled(false);
    c.collector->Add(coin);

    int steps = 0;
    // The limit of 100 ends the loop if the coin is never collected.
    while (coin.gameObject().ActiveSelf() && steps < 100) {
        world.Step();
        ++steps;
        if (steps == 1) {
            EXPECT_NEAR(coin.transform().Position().x, 1.9f, 1e-5f) << "5 units/s for 0.02 s";
        }
    }
    // 2 − 0.1 × 18 = 0.2 is the first start within 0.25: collected in step 19.
    EXPECT_EQ(steps, 19);
    EXPECT_EQ(c.data->experience, 20);
    EXPECT_EQ(GlobalVar::levelRewardedMoney, 5);
    EXPECT_TRUE(c.collector->movable.empty());
}

TEST(PickUpMagnet, TwoCoinsTouchingInOneStepAreEachCollectedOnce) {
    playertest::World world;
    playertest::Character c = playertest::MakeCharacter(world.runtime);
    world.Step();
    PoolMoney& pool = MakeCoinPool(world.runtime, 3);
    // These two lie about 1 and 1.12 units away across the ground, inside the base radius of 1.25.
    // The values 1, 2 and 4 give a different total for each set of coins, so the sum of 3 below
    // shows which were paid.
    pool.SpawnMoney({1.0f, 0, 0}, 1, 10);
    pool.SpawnMoney({-1.0f, 0, 0.5f}, 2, 10);
    pool.SpawnMoney({9.0f, 0, 0}, 4, 10);  // out of reach
    world.Step();
    EXPECT_EQ(c.collector->movable.size(), 2u);
    EXPECT_FALSE(pool.moneys[0]->sphereCollider->Enabled()) << "the trigger is spent";
    // At 0.1 units a step this is up to 6 units of travel, more than either coin needs.
    world.Step(60);
    EXPECT_EQ(GlobalVar::levelRewardedMoney, 3);
    EXPECT_EQ(c.data->experience, 20);
    EXPECT_TRUE(pool.moneys[2]->gameObject().ActiveSelf());
}

TEST(PickUpMagnet, RadiusTakesTheLootRangeModifier) {
    // The modifier is a percentage on the base radius: 20 gives 1.25 × 1.2 = 1.5. A negative one
    // does not shrink the magnet but counts as 0.
    const struct {
        float modifier, radius;
    } cases[] = {{20.0f, 1.5f}, {0.0f, 1.25f}, {-30.0f, 1.25f}};
    for (const auto& k : cases) {
        playertest::World world;
        // Set before the character is made, so that the modifier is there when its magnet gets its
        // radius.
        GlobalVar::lootRangeModifBuff = k.modifier;
        playertest::Character c = playertest::MakeCharacter(world.runtime);
        world.Step();
        EXPECT_NEAR(c.collector->magnetCollider->Radius(), k.radius, 1e-6f) << k.modifier;
        // A new base radius is scaled by the same factor: with a modifier of 20, 4 becomes 4.8,
        // and in the other two cases it stays 4.
        c.collector->MagneticRadius(4.0f);
        EXPECT_NEAR(c.collector->magnetCollider->Radius(), 4.0f * k.radius / 1.25f, 1e-5f);
    }
}

}  // namespace
}  // namespace gw
