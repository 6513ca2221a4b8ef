/*
 * Fires pooled projectiles at enemies that log their hits, then checks who was hurt, how often,
 * and whether the projectile is still active. Each test builds its own world for one weapon, fills
 * the pool, takes a projectile from the armory and launches it with Spawn. It then steps a set
 * number of frames and reads the shared hit log and the projectile's state.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/physics/Collider.h"
#include "tests/game/weapons/WeaponsTestSupport.h"
#include "weapons/Bullet.h"

namespace gw {
namespace {

using test::LoggedEnemy;
using test::WeaponsWorld;

// The cast is unchecked, so the world must have been built with Weapon::Pistols; NextArrow needs
// Weapon::Crossbows in the same way.
RegularBullet& NextRegular(WeaponsWorld& w) {
    return static_cast<RegularBullet&>(*w.armory->SpawnBullet());
}

ArrowBullet& NextArrow(WeaponsWorld& w) {
    return static_cast<ArrowBullet&>(*w.armory->SpawnBullet());
}

struct ContactCase {
    const char* title;
    bool arrow;
    // Passed on for arrows only; the 0 in the bullet rows is never read.
    int32_t pierce;
    bool oneStep;  // enemies all overlap the spawn point; otherwise in a line ahead
    int enemies;
    int hurt;     // distinct enemies hurt, each once
    bool hidden;  // the projectile is gone at the end
};

TEST(BulletTest, ProjectilesHurtTheFirstEnemiesTheyMeet) {
    const ContactCase cases[] = {
        {"a bullet meeting two enemies in one step hurts only the first", false, 0, true, 2, 1,
         true},
        {"a bullet flying through a line hurts only the first", false, 0, false, 3, 1, true},
        {"an arrow with pierce 2 meeting three in one step hurts the first two", true, 2, true, 3,
         2, true},
        {"an arrow with pierce 1 vanishes at the first", true, 1, false, 3, 1, true},
        {"an arrow with pierce 3 hurts three and vanishes at the third", true, 3, false, 4, 3,
         true},
        {"an arrow with pierce 5 flies on through three", true, 5, false, 3, 3, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.title);
        WeaponsWorld w(c.arrow ? Weapon::Crossbows : Weapon::Pistols);
        w.FillPool();
        std::vector<LoggedEnemy*> enemies;
        for (int i = 0; i < c.enemies; ++i) {
            // One-step enemies stand 0.3 apart in z at x = 3, around a spawn point at z = 0.3.
            // Line enemies stand at x = 3, 4.5, 6 and 7.5, ahead of a start at x = 1.
            const Vec3 at = c.oneStep ? Vec3{3.0f, 0.0f, 0.3f * static_cast<float>(i)}
                                      : Vec3{3.0f + 1.5f * static_cast<float>(i), 0.0f, 0.0f};
            enemies.push_back(&w.AddEnemy(at));
        }
        const Vec3 start = c.oneStep ? Vec3{3.0f, 1.0f, 0.3f} : Vec3{1.0f, 1.0f, 0.0f};
        const Quat along = LookRotation({1.0f, 0.0f, 0.0f});
        Bullet* bullet;
        if (c.arrow) {
            bullet = &NextArrow(w);
            // Speed 0 keeps a one-step projectile inside the overlapping enemies.
            static_cast<ArrowBullet*>(bullet)->Spawn(start, along, 9, c.pierce, c.oneStep ? 0 : 15,
                                                     2.0f);
        } else {
            bullet = &NextRegular(w);
            static_cast<RegularBullet*>(bullet)->Spawn(start, along, 9, c.oneStep ? 0 : 15, 2.0f,
                                                       false);
        }
        // The farthest enemy in a line is 6.5 units from the start, under half a second at speed
        // 15. The run must also end before the 2 s lifetime, or the pierce 5 arrow would vanish
        // from age and fail its case.
        w.Frames(c.oneStep ? 1 : 60);

        std::set<const Enemy*> hurt;
        for (const auto& hit : w.log.hits) {
            EXPECT_EQ(hit.damage, 9);
            EXPECT_EQ(hit.type, TypeDamage::Default);
            EXPECT_TRUE(hurt.insert(hit.enemy).second) << "an enemy was hurt twice";
        }
        EXPECT_EQ(static_cast<int>(hurt.size()), c.hurt);
        if (!c.oneStep) {
            // In a line the nearest ones are hurt first.
            for (int i = 0; i < c.hurt; ++i) {
                // The set's size doesn't tell which enemies were hurt, so the nearest are checked
                // by index.
                EXPECT_EQ(w.log.CountOn(*enemies[static_cast<size_t>(i)]), 1) << "enemy " << i;
            }
        }
        EXPECT_EQ(!bullet->gameObject().ActiveSelf(), c.hidden);
    }
}

TEST(BulletTest, CriticalBulletsHitAsCriticalAndStrangersAreIgnored) {
    WeaponsWorld w(Weapon::Pistols);
    w.FillPool();
    // A body on the enemy layer that is no enemy: the bullet passes through.
    GameObject& post = w.runtime.CreateObject("Post");
    // Sharing the enemy layer and standing between the muzzle and the enemy puts the post in the
    // bullet's path.
    post.SetLayer(test::kEnemyLayer);
    post.transform().SetPosition({2.0f, 0.0f, 0.0f});
    post.AddComponent<CapsuleCollider>(0.35f, 3.0f);
    LoggedEnemy& enemy = w.AddEnemy({4.0f, 0.0f, 0.0f});
    RegularBullet& bullet = NextRegular(w);
    bullet.Spawn({0.5f, 1.0f, 0.0f}, LookRotation({1, 0, 0}), 15, 12.0f, 2.0f, true);
    w.Frames(40);
    // Must stop the test on failure, because the next lines index the first hit.
    ASSERT_EQ(w.log.hits.size(), 1u);
    EXPECT_EQ(w.log.hits[0].enemy, &enemy);
    EXPECT_EQ(w.log.hits[0].type, TypeDamage::Critical);
    EXPECT_FALSE(bullet.gameObject().ActiveSelf());
    EXPECT_FALSE(bullet.sphereCollider->Enabled());
}

TEST(BulletTest, FliesAlongItsForwardAndVanishesAfterItsLifetime) {
    // 64 frames per second: the lifetime of 0.5 s is exactly 32 frames.
    WeaponsWorld w(Weapon::Pistols, 64);
    w.FillPool();
    RegularBullet& bullet = NextRegular(w);
    const Vec3 start{0.0f, 1.0f, 0.0f};
    bullet.Spawn(start, LookRotation({0.0f, 0.0f, -1.0f}), 5, 6.4f, 0.5f, false);
    EXPECT_TRUE(bullet.sphereCollider->Enabled());
    w.Frames(10);
    // 10 frames at 6.4 units per second are 10 / 64 * 6.4 = 1 unit along -z.
    EXPECT_NEAR(Distance(bullet.transform().Position(), {0.0f, 1.0f, -1.0f}), 0.0f, 1e-4f);
    // This makes 32 frames in all. A step of 1/64 s is exact in binary, so the sum is 0.5 without
    // rounding and tests the strict comparison.
    w.Frames(22);
    EXPECT_TRUE(bullet.gameObject().ActiveSelf()) << "0.5 s counted is not more than 0.5 s";
    w.Frames(1);
    EXPECT_FALSE(bullet.gameObject().ActiveSelf());
    // A new spawn makes it touchable again.
    bullet.Spawn(start, IdentityQuat(), 5, 1.0f, 0.5f, false);
    EXPECT_TRUE(bullet.gameObject().ActiveSelf());
    EXPECT_TRUE(bullet.sphereCollider->Enabled());
    // The reused bullet has already outlived its 0.5 s, so without this reset it would expire
    // again at once.
    EXPECT_EQ(bullet.timeALive, 0.0f);
}

}  // namespace
}  // namespace gw
