/*
 * Builds a small weapons world, adds a gun and compares either the projectiles it fires or its own
 * numbers with worked values. Tests that fire call FillPool before the first shot and read the
 * result back with LastSpawned, which returns the newest projectiles. Upgrades are applied to the
 * finished gun, while armory modifiers travel through GlobalVar::armoryGunModif and have to be
 * there before AddGun. Tests that depend on chance seed Random first, so a run repeats exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GlobalVar.h"
#include "platform/runtime/Random.h"
#include "tests/game/weapons/WeaponsTestSupport.h"
#include "weapons/Bullet.h"
#include "weapons/Gun.h"

namespace gw {
namespace {

using test::WeaponsWorld;

// Heading of a projectile's flight, degrees.
float Heading(const Bullet& bullet) {
    return GlobalVar::GetAngleFromVectorFloat(bullet.transform().Forward());
}

// Signed turn from `aim` to `flight`, degrees; positive turns from +z towards +x.
float TurnFromAim(float aim, float flight) {
    // Headings count +z as 90 degrees and fall towards +x, so subtracting the flight from the aim
    // makes a turn towards +x positive.
    float d = aim - flight;
    // Wrapping keeps a small turn small across the 0/360 seam: aim 2 and flight 359.5 give -357.5,
    // which becomes 2.5.
    while (d > 180.0f) {
        d -= 360.0f;
    }
    while (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

// One row of the fire pattern table. An empty `upgrade` leaves the gun as built, and empty
// `angles` skips the heading check, since pellets scatter at random.
struct PatternCase {
    const char* title;
    Weapon weapon;
    std::function<void(Gun&)> upgrade;
    int count;                  // projectiles per shot
    std::vector<float> angles;  // turn of each from the aim, in spawn order (not the shotgun)
    int32_t damage;             // of each projectile
    int32_t pierce;             // of each arrow; 0 for bullets
};

TEST(GunTest, FirePatternsPerGun) {
    // Builds the upgrade for a crossbow row. The inner lambda captures by value because it runs
    // after this call has returned. The damage bonus of 11 applies even with no extra arrows, so
    // every crossbow row expects 18 + 11 = 29; pierce is the base 2 plus the bonus, as in 2 + 6 =
    // 8.
    const auto crossbow = [](int extra, int pierce) {
        return [extra, pierce](Gun& g) {
            auto& c = static_cast<Crossbow&>(g);
            c.IncreaseArrow(extra);
            c.IncreasePierce(pierce);
            c.IncreaseDamage(11);
        };
    };
    const PatternCase cases[] = {
        {"pistol: one level bullet", Weapon::Pistols, nullptr, 1, {0.0f}, 12, 0},
        {"pistol with the damage upgrade",
         Weapon::Pistols,
         [](Gun& g) { static_cast<Pistol&>(g).IncreaseDamage(6); },
         1,
         {0.0f},
         18,
         0},
        {"shotgun: six pellets", Weapon::Shotguns, nullptr, 6, {}, 7, 0},
        {"shotgun with two extra pellets and bonus damage",
         Weapon::Shotguns,
         [](Gun& g) {
             static_cast<Shotgun&>(g).IncreaseBullets(2);
             static_cast<Shotgun&>(g).IncreaseDamage(7);
         },
         8,
         {},
         14,
         0},
        {"crossbow: one arrow", Weapon::Crossbows, crossbow(0, 0), 1, {0.0f}, 29, 2},
        {"crossbow: two arrows", Weapon::Crossbows, crossbow(1, 2), 2, {-2.5f, 2.5f}, 29, 4},
        {"crossbow: three arrows", Weapon::Crossbows, crossbow(2, 0), 3, {-5, 0, 5}, 29, 2},
        {"crossbow: four arrows",
         Weapon::Crossbows,
         crossbow(3, 0),
         4,
         {-7.5f, -2.5f, 2.5f, 7.5f},
         29,
         2},
        {"crossbow: five arrows", Weapon::Crossbows, crossbow(4, 6), 5, {-10, -5, 0, 5, 10}, 29, 8},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.title);
        WeaponsWorld w(c.weapon);
        w.FillPool();
        Gun& gun = w.AddGun(c.weapon, {0.0f, 1.0f, 0.0f});
        // Rows with nullptr hold an empty std::function, and calling one would throw.
        if (c.upgrade) {
            c.upgrade(gun);
        }
        // The character stands at the origin; the target is 2 units away and higher than
        // the muzzle: projectiles still fly level.
        const Vec3 target{1.2f, 2.5f, 1.6f};
        const size_t before = w.Flying().size();
        const size_t ringBefore = w.pool->bullets.Size();
        gun.Shot(target);
        ASSERT_EQ(w.Flying().size() - before, static_cast<size_t>(c.count));
        // The ring must be as long after the shot as before it, so a projectile taken out for
        // firing has to go back in.
        ASSERT_EQ(w.pool->bullets.Size(), ringBefore);
        // A fan leaves one projectile of the ring unfired, so the spawned ones are the last.
        const std::vector<Bullet*> shot = w.LastSpawned(static_cast<size_t>(c.count));
        const Vec3 muzzle = gun.bulletPosition;
        const float aim = GlobalVar::GetAngleFromVectorFloat(target - muzzle);
        for (size_t i = 0; i < shot.size(); ++i) {
            const Bullet& b = *shot[i];
            EXPECT_NEAR(b.transform().Forward().y, 0.0f, 1e-5f) << "projectile " << i;
            EXPECT_NEAR(Distance(b.transform().Position(), muzzle), 0.0f, 1e-5f);
            EXPECT_EQ(b.damage, c.damage);
            if (!c.angles.empty()) {
                EXPECT_NEAR(TurnFromAim(aim, Heading(b)), c.angles[i], 1e-3f) << "projectile " << i;
            }
            // Pierce above 0 marks the arrow rows and so picks the cast. static_cast checks
            // nothing at run time: a crossbow row with pierce 0 would be read as a RegularBullet.
            if (c.pierce > 0) {
                EXPECT_EQ(static_cast<const ArrowBullet&>(b).pierce, c.pierce);
            } else {
                EXPECT_FALSE(static_cast<const RegularBullet&>(b).critical);
            }
        }
    }
}

TEST(GunTest, ShotgunPelletsLandInTheDiscSixUnitsAheadOfTheCharacter) {
    WeaponsWorld w(Weapon::Shotguns);
    w.FillPool();
    auto& gun = static_cast<Shotgun&>(w.AddGun(Weapon::Shotguns, {0.3f, 1.0f, 0.0f}));
    gun.IncreaseBullets(2);
    // The disc is measured from the character, not from the gun at x 0.3, so this position is what
    // puts its centre at z 6.
    w.player->currentPosition = {0.0f, 0.0f, 0.0f};
    Random::Seed(7);
    // The target is only 2 units away; the disc is still 6 units ahead.
    const Vec3 centre{0.0f, 0.0f, 6.0f};
    float widest = 0.0f;
    for (int shot = 0; shot < 50; ++shot) {
        gun.Shot({0.0f, 1.0f, 2.0f});
        for (const Bullet* b : w.LastSpawned(8)) {
            // Where the level flight line passes the disc's centre.
            const Vec3 p = b->transform().Position();
            const Vec3 f = b->transform().Forward();
            const Vec3 toCentre{centre.x - p.x, 0.0f, centre.z - p.z};
            // Projects the centre onto the flight line to find the line's nearest point. From x
            // 0.3 straight along +z, `along` is 6 and the miss 0.3. A line through a landing point
            // inside the disc passes the centre no farther off than that point, so the miss cannot
            // exceed the scatter.
            const float along = Dot(toCentre, f);
            const Vec3 closest = p + f * along;
            const float miss = HorizontalDistance(closest, centre);
            // The miss is measured to an endless line, so a pellet flying backwards could pass
            // that check; this one requires the disc to lie ahead.
            EXPECT_GT(along, 0.0f);
            EXPECT_LE(miss, gun.scatter + 1e-3f);
            widest = std::max(widest, miss);
        }
    }
    // The disc is filled, not just its middle.
    EXPECT_GT(widest, gun.scatter * 0.7f);
}

TEST(GunTest, PistolCriticalHits) {
    struct Case {
        float multiplier;
        int32_t damage;
        int32_t critical;  // damage of a critical shot; 0: never critical
    };
    // Multipliers of 0 and 1 must give no critical shots at all. Otherwise the product loses its
    // fraction: 19 * 2.0 is 38, and 13 * 2.3 = 29.9 becomes 29, not 30.
    const Case cases[] = {{0.0f, 19, 0}, {1.0f, 19, 0}, {2.0f, 19, 38}, {2.3f, 13, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        WeaponsWorld w(Weapon::Pistols);
        w.FillPool();
        auto& pistol = static_cast<Pistol&>(w.AddGun(Weapon::Pistols, {0, 1, 0}));
        pistol.damage = c.damage;
        pistol.IncreaseCrit(c.multiplier);
        Random::Seed(12345);
        const int shots = 4000;
        int crits = 0;
        for (int i = 0; i < shots; ++i) {
            pistol.Shot({5.0f, 1.0f, 0.0f});
            // LastSpawned returns a temporary vector of pointers; the reference is to the bullet
            // itself, so it stays usable after the vector is gone.
            const auto& b = static_cast<const RegularBullet&>(*w.LastSpawned(1)[0]);
            if (b.critical) {
                ++crits;
                ASSERT_EQ(b.damage, c.critical);
            } else {
                ASSERT_EQ(b.damage, c.damage);
            }
        }
        if (c.critical == 0) {
            EXPECT_EQ(crits, 0);
        } else {
            // With 4000 shots at a chance of 0.25 the share's standard deviation is about 0.007,
            // so 0.02 allows nearly three of them.
            EXPECT_NEAR(static_cast<double>(crits) / shots, 0.25, 0.02);
        }
    }
}

TEST(GunTest, UpgradesReplaceTheirBonus) {
    WeaponsWorld w(Weapon::Pistols);
    auto& pistol = static_cast<Pistol&>(w.AddGun(Weapon::Pistols, {0, 1, 0}));
    pistol.fireRateTime = 1.0f;
    // The bonus is a percentage off the interval: 45 turns 1.0 into 0.55. A bonus of 100 would
    // leave no interval at all, and the gun is then expected to fire at its plain fireRateTime.
    pistol.IncreaseAttackSpeed(45.0f);
    EXPECT_NEAR(pistol.ReturnFireTime(), 0.55f, 1e-6f);
    pistol.IncreaseAttackSpeed(100.0f);
    EXPECT_FLOAT_EQ(pistol.ReturnFireTime(), 1.0f);
    pistol.IncreaseDamage(6);
    // The second call replaces the first: the bonus is 12, not 18.
    pistol.IncreaseDamage(12);
    EXPECT_EQ(pistol.plusDamage, 12);

    auto& crossbow = static_cast<Crossbow&>(w.AddGun(Weapon::Crossbows, {0, 1, 0}));
    crossbow.IncreasePierce(2);
    crossbow.IncreasePierce(4);
    EXPECT_EQ(crossbow.plusPierce, 4);
    // The crossbow has no attack-speed upgrade: its interval is the armory's.
    EXPECT_FLOAT_EQ(crossbow.ReturnFireTime(), crossbow.fireRateTime);
}

// The armory's stored gun level becomes the modifiers the lobby leaves in the shared state;
// each gun applies them once, at its reset.
TEST(GunTest, ArmoryBonusesOfStoredGunLevels) {
    struct Case {
        Weapon weapon;
        int32_t level;
        std::vector<int32_t> modifs;  // expected ArmoryGunModifs of baseBuff {5, 1, 150}
        int32_t damage;               // from 7
        float interval;               // from 0.9
        int32_t third;                // pellets from 6, pierce from 2, or 0
        float crit;                   // pistol: IncreaseCrit(2) afterwards
    };
    const std::vector<int32_t> baseBuff{5, 1, 150};
    // The first two modifiers are percentages: at level 51 damage is 7 + 250% = 24.5 and the
    // interval 0.9 less 50% = 0.45. The third counts hundredths for pellets and pierce, 7500
    // adding 75 to give 81 and 77, but is a percentage on the pistol's critical multiplier: 2 +
    // 150% = 5.
    const Case cases[] = {
        {Weapon::Pistols, 1, {0, 0, 0}, 7, 0.9f, 0, 2.0f},
        {Weapon::Pistols, 2, {5, 1, 150}, 7, 0.891f, 0, 5.0f},         // 7.35 rounds to 7
        {Weapon::Pistols, 51, {250, 50, 7500}, 24, 0.45f, 0, 152.0f},  // 24.5 to even
        {Weapon::Shotguns, 1, {0, 0, 0}, 7, 0.9f, 6, 0.0f},
        {Weapon::Shotguns, 2, {5, 1, 150}, 7, 0.891f, 8, 0.0f},  // 1.5 pellets round to 2
        {Weapon::Shotguns, 51, {250, 50, 7500}, 24, 0.45f, 81, 0.0f},
        {Weapon::Crossbows, 1, {0, 0, 0}, 7, 0.9f, 2, 0.0f},
        {Weapon::Crossbows, 2, {5, 1, 150}, 7, 0.891f, 4, 0.0f},
        {Weapon::Crossbows, 51, {250, 50, 7500}, 24, 0.45f, 77, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.weapon)) + " at level " +
                     std::to_string(c.level));
        WeaponsWorld w(c.weapon);
        // Must be set before AddGun, because the gun takes the modifiers in at its reset.
        GlobalVar::armoryGunModif = ArmoryGunModifs(baseBuff, c.level);
        EXPECT_EQ(GlobalVar::armoryGunModif, c.modifs);
        // Works on a copy with fixed numbers, so the expected values do not move when the shipped
        // gun files are tuned.
        GunStats stats = w.content.guns[static_cast<size_t>(c.weapon)];
        stats.damage = 7;
        stats.fireRateTime = 0.9f;
        stats.bulletsPerShot = 6;
        stats.pierce = 2;
        Gun& gun = w.AddGun(stats, {0, 1, 0});
        EXPECT_EQ(gun.damage, c.damage);
        EXPECT_NEAR(gun.fireRateTime, c.interval, 1e-5f);
        EXPECT_NEAR(gun.ReturnFireTime(), c.interval, 1e-5f);
        switch (c.weapon) {
            case Weapon::Pistols: {
                auto& pistol = static_cast<Pistol&>(gun);
                // The armory bonus alone leaves the multiplier at 0; it shows once IncreaseCrit
                // supplies a value to scale.
                EXPECT_EQ(pistol.critMultiplier, 0.0f);
                pistol.IncreaseCrit(2.0f);
                EXPECT_NEAR(pistol.critMultiplier, c.crit, 1e-4f);
                break;
            }
            case Weapon::Shotguns:
                EXPECT_EQ(static_cast<Shotgun&>(gun).bulletsPerShot, c.third);
                break;
            case Weapon::Crossbows:
                EXPECT_EQ(static_cast<Crossbow&>(gun).pierce, c.third);
                break;
        }
    }
}

TEST(GunTest, ThirdArmoryStatRoundsHalvesToEven) {
    const struct {
        int32_t m2;
        int32_t extra;
    } cases[] = {{50, 0}, {150, 2}, {250, 2}, {349, 3}};
    // 50 and 250 tell the rule apart from rounding halves up: 0.5 goes to 0 and 2.5 to 2, while
    // 1.5 goes to 2. 349 is no tie and simply rounds to 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m2);
        WeaponsWorld w(Weapon::Shotguns);
        GlobalVar::armoryGunModif = {0, 0, c.m2};
        const int32_t pellets = w.content.guns[1].bulletsPerShot;
        EXPECT_EQ(static_cast<Shotgun&>(w.AddGun(Weapon::Shotguns, {0, 1, 0})).bulletsPerShot,
                  pellets + c.extra);
        const int32_t pierce = w.content.guns[2].pierce;
        // The crossbow joins the same world and still gets the full bonus, so the shotgun's reset
        // must not have used up the shared modifiers.
        EXPECT_EQ(static_cast<Crossbow&>(w.AddGun(Weapon::Crossbows, {0, 1, 0})).pierce,
                  pierce + c.extra);
    }
}

}  // namespace
}  // namespace gw
