/*
 * Checks how the projectile pool fills, reuses and rebuilds its bullets. The tests build a fresh
 * WeaponsWorld, ask the pool for a gun's bullets, step frames where the refill needs them, then
 * inspect the pool's arrays and the bullets' scene objects. Order matters for the gun pool:
 * CreateNewBullets starts it, frames complete it, and SpawnBullet then goes round it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/weapons/WeaponsTestSupport.h"
#include "weapons/Bullet.h"
#include "weapons/PoolBullets.h"

namespace gw {
namespace {

using test::WeaponsWorld;

TEST(PoolBulletsTest, TheGunPoolFillsOneProjectilePerFrame) {
    struct Case {
        Weapon weapon;
        int count;
        bool arrows;
    };
    const Case cases[] = {
        {Weapon::Pistols, 28, false}, {Weapon::Shotguns, 44, false}, {Weapon::Crossbows, 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        WeaponsWorld w(c.weapon);
        PoolBullets& pool = *w.pool;
        pool.CreateNewBullets(c.weapon);
        // The first one is made at once, then one each frame.
        for (int frame = 0; frame < c.count + 5; ++frame) {
            // The size is read before the frame is stepped, so with the pistols frame 0 expects 1
            // bullet and frame 27 expects 28. The five extra passes expect it to stay at 28, which
            // catches a refill that overshoots.
            ASSERT_EQ(pool.bullets.Size(), static_cast<size_t>(std::min(frame + 1, c.count)))
                << "after " << frame << " frames";
            w.Frames(1);
        }
        EXPECT_EQ(pool.countBullet, c.count);
        for (size_t i = 0; i < pool.bullets.Size(); ++i) {
            Bullet* b = pool.bullets.At(i);
            EXPECT_FALSE(b->gameObject().ActiveSelf());
            EXPECT_EQ(dynamic_cast<ArrowBullet*>(b) != nullptr, c.arrows);
            EXPECT_EQ(b->transform().Parent(), &pool.transform());
        }
    }
}

TEST(PoolBulletsTest, TheRingHandsOutTheOneUsedLongestAgo) {
    WeaponsWorld w(Weapon::Pistols);
    w.pool->CreateNewBullets(Weapon::Pistols);
    w.FillPool();
    std::vector<Bullet*> handed;
    for (int i = 0; i < 29; ++i) {
        // The cast is unchecked and relies on the pistols' pool holding RegularBullet objects.
        auto* b = static_cast<RegularBullet*>(w.pool->SpawnBullet());
        b->Spawn({0, 1, 0}, IdentityQuat(), 1, 1.0f, 10.0f, false);
        handed.push_back(b);
    }
    // The 29th shot takes over the first bullet, still in flight.
    EXPECT_EQ(handed[28], handed[0]);
    // Index 28 is left out because it is the first bullet again; the 27 between must differ from
    // it, or the ring came round early.
    for (int i = 1; i < 28; ++i) {
        EXPECT_NE(handed[static_cast<size_t>(i)], handed[0]);
    }
    EXPECT_TRUE(handed[0]->gameObject().ActiveSelf());
    EXPECT_EQ(handed[0]->timeALive, 0.0f);
}

TEST(PoolBulletsTest, ChangingGunsKeepsOrRebuildsThePool) {
    WeaponsWorld w(Weapon::Pistols);
    PoolBullets& pool = *w.pool;
    pool.CreateNewBullets(Weapon::Pistols);
    w.FillPool();
    const int children = pool.transform().ChildCount();
    ASSERT_EQ(children, 28);

    // The shotgun fires the same regular bullets: the pool stays as it is.
    pool.CreateNewBullets(Weapon::Shotguns);
    // Going from 28 to 44 would take 16 frames, so 30 are enough for an unwanted refill to show.
    w.Frames(30);
    EXPECT_EQ(pool.countBullet, 44);
    EXPECT_EQ(pool.bullets.Size(), 28u);
    EXPECT_EQ(pool.transform().ChildCount(), children);

    // Arrows: a new pool; the old bullets stay in the scene, no longer handed out.
    pool.CreateNewBullets(Weapon::Crossbows);
    w.FillPool();
    EXPECT_EQ(pool.bullets.Size(), 20u);
    EXPECT_EQ(pool.transform().ChildCount(), children + 20);
    EXPECT_NE(dynamic_cast<ArrowBullet*>(pool.SpawnBullet()), nullptr);
}

TEST(PoolBulletsTest, TheCompanionPoolIsMadeOnceAndAtOnce) {
    WeaponsWorld w(Weapon::Pistols);
    PoolBullets& pool = *w.pool;
    pool.CreateNewBullets(Weapon::Pistols);
    pool.CreateLittleBuddyBullets();
    // No frame has run since the call, so all 28 must exist when it returns.
    EXPECT_EQ(pool.littleBuddyBullets.Size(), 28u);
    pool.CreateLittleBuddyBullets();
    EXPECT_EQ(pool.littleBuddyBullets.Size(), 28u);
    EXPECT_NE(dynamic_cast<RegularBullet*>(pool.SpawnLittleBuddyBullet()), nullptr);
}

}  // namespace
}  // namespace gw
