/*
 * Checks the companion that follows the character and shoots for it: damage and rate per level,
 * its pool of bullets, the way it trails and turns, where it aims from, and the end of the battle.
 * Most tests take the ability and let the field's frames drive the shots; one fires by hand
 * through LittleBuddyTestAccess to control exactly when and from where. Bullets in flight are read
 * from the companion's own pool, hits from the field's log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/LittleBuddyBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/abilities/AbilityFieldTestSupport.h"
#include "weapons/Bullet.h"

namespace gw {

// Calls one activation directly, with no cooldown involved. It stands in gw itself because a
// friend declaration in a header could not name a type from this file's unnamed namespace.
struct LittleBuddyTestAccess {
    static void Fire(LittleBuddyBuff& buff) { buff.Activate(); }
};

namespace {

using abilitytest::AbilityField;

// A point `distance` from `from` along one of the sight fan's rays (the character faces +z,
// so the rays run at 4.375 degrees off +x, 14.375 degrees apart).
Vec3 OnARay(Vec3 from, float distance) {
    // The factor turns degrees into radians. A distance of 5.5 gives about 5.48 along x and 0.42
    // along z.
    const float a = 4.375f * 0.017453292f;
    return {from.x + distance * std::cos(a), 0.0f, from.z + distance * std::sin(a)};
}

std::vector<const Bullet*> CompanionBulletsFlying(const PoolBullets& pool) {
    std::vector<const Bullet*> out;
    pool.littleBuddyBullets.ForEach([&out](const Bullet& b) {
        if (b.gameObject().ActiveSelf()) {
            out.push_back(&b);
        }
    });
    return out;
}

TEST(LittleBuddy, EachLevelShootsItsDamageOnItsCooldown) {
    const struct {
        int level;
        int damage;
        float cooldown;  // of the shipped base of 1 s
    } cases[] = {{1, 20, 1.0f}, {2, 30, 0.8f}, {3, 40, 0.6f}, {4, 50, 0.4f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        AbilityField f;
        auto& buddy = f.AddAbility<LittleBuddyBuff>("little-buddy");
        const auto& enemy = f.AddEnemy({4.0f, 0.0f, 0.0f});
        f.Frames(2);
        f.Take(buddy, k.level);
        EXPECT_NEAR(buddy.CurCooldown(), k.cooldown, 1e-5f);
        f.Seconds(2.0f);
        const int shots = f.log.CountOn(enemy);
        // The first shot at once, then one a cooldown (rounded up to whole frames).
        EXPECT_GE(shots, static_cast<int>(2.0f / (k.cooldown + 0.02f)));
        // At level 4 the bounds are 4 and 6: 2 / 0.42 = 4.76 is cut to 4, and 2 / 0.4 = 5 gains
        // the shot fired at once.
        EXPECT_LE(shots, static_cast<int>(2.0f / k.cooldown) + 1);
        for (const auto& hit : f.log.hits) {
            EXPECT_EQ(hit.damage, k.damage);
            EXPECT_EQ(hit.type, TypeDamage::Default) << "never critical";
            EXPECT_EQ(hit.source, buddy.damageSource);
        }
    }
}

TEST(LittleBuddy, TheCompanionsBulletsAreMadeWithTheBattleAndTheCardShowsIt) {
    AbilityField f;
    auto& buddy = f.AddAbility<LittleBuddyBuff>("little-buddy");
    f.MoveCharacter({2.0f, 0.0f, 3.0f});
    f.Frames(2);
    // Noted before the card is taken, so that any bullet created later, by taking or upgrading,
    // would change the size.
    const size_t made = f.pool->littleBuddyBullets.Size();
    EXPECT_GT(made, 1u) << "the companion's pool is filled at the battle's start";
    LittleBuddy& drone = *buddy.littleBuddy.Get();
    EXPECT_FALSE(drone.gameObject().ActiveSelf()) << "hidden until taken";
    f.Take(buddy, 1);
    EXPECT_TRUE(drone.gameObject().ActiveSelf());
    EXPECT_NEAR(Distance(drone.transform().Position(), {2.0f, 0.0f, 3.0f}), 0.0f, 1e-5f)
        << "shown on the character";
    f.Take(buddy, 4);
    EXPECT_EQ(f.pool->littleBuddyBullets.Size(), made) << "taking and upgrading make nothing";
    buddy.Reset();
    EXPECT_FALSE(drone.gameObject().ActiveSelf());
    EXPECT_EQ(buddy.level, 0);
}

TEST(LittleBuddy, TheCompanionLagsBehindARunningCharacterAndSettlesWhenItStops) {
    AbilityField f;
    auto& buddy = f.AddAbility<LittleBuddyBuff>("little-buddy");
    f.Frames(2);
    f.Take(buddy, 1);
    LittleBuddy& drone = *buddy.littleBuddy.Get();
    // Position is read from the companion itself, but its heading from this separate object, which
    // is the part that turns.
    GameObject& body = *drone.rotator.Get();
    float previousGap = 0.0f;
    for (int frame = 1; frame <= 50; ++frame) {  // 5 units a second along +z
        f.MoveCharacter({0.0f, 0.0f, 0.1f * static_cast<float>(frame)});
        f.Frames(1);
        const float gap = Distance(drone.transform().Position(), f.player->CurrentPosition());
        EXPECT_GT(gap, 0.01f) << "never on the running character, frame " << frame;
        previousGap = gap;
    }
    // previousGap holds the distance after the last frame, once the lag has had a second to build
    // up.
    EXPECT_GT(previousGap, 1.0f) << "a smoothing of 0.7 s trails by metres";
    EXPECT_GT(body.transform().Forward().z, 0.95f) << "turned towards where it heads";
    f.Seconds(8.0f);
    EXPECT_LT(Distance(drone.transform().Position(), f.player->CurrentPosition()), 0.01f);
    // Once the companion has arrived, there is no movement left to take a heading from, so a
    // further second must not turn it.
    const Quat settled = body.transform().Rotation();
    f.Seconds(1.0f);
    EXPECT_NEAR(Angle(settled, body.transform().Rotation()), 0.0f, 0.5f)
        << "standing on the character it keeps its last heading";
}

TEST(LittleBuddy, ItAimsFromItsOwnPlaceAndShootsNothingWithNobodyInSight) {
    AbilityField f;
    auto& buddy = f.AddAbility<LittleBuddyBuff>("little-buddy");
    const auto& far = f.AddEnemy(OnARay({4.5f, 0.0f, 0.0f}, 5.5f));  // 10 from the character
    f.Frames(2);
    buddy.LevelUp();  // not ticked: the shots below are the only ones
    LittleBuddy& drone = *buddy.littleBuddy.Get();
    LittleBuddyTestAccess::Fire(buddy);
    EXPECT_TRUE(CompanionBulletsFlying(*f.pool).empty()) << "nobody within 7 of the companion";
    // The enemy is now within 7 of the companion but still about 10 from the character, so a shot
    // proves that sight is measured from the companion.
    drone.transform().SetPosition({4.5f, 0.0f, 0.0f});  // 5.5 from the enemy
    LittleBuddyTestAccess::Fire(buddy);
    const auto flying = CompanionBulletsFlying(*f.pool);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_GT(flying[0]->transform().Forward().x, 0.9f);
    EXPECT_GT(Dot(drone.gunTransform.Get()->transform().Forward(), {1.0f, 0.0f, 0.0f}), 0.9f)
        << "the gun points at what it fired at";
    f.Seconds(0.6f);
    EXPECT_EQ(f.log.CountOn(far), 1);
}

TEST(LittleBuddy, TheEndOfTheBattleTakesItsBulletsInFlightOutOfPlay) {
    for (const bool died : {true, false}) {
        SCOPED_TRACE(died ? "the character died" : "the level was won");
        AbilityField f;
        auto& buddy = f.AddAbility<LittleBuddyBuff>("little-buddy");
        // 6.5 is inside the sight range of 7, yet far enough that the bullet is still in the air
        // when the battle ends one frame later.
        const auto& enemy = f.AddEnemy(OnARay(vec3::zero, 6.5f));
        f.Frames(2);
        f.Take(buddy, 4);
        f.Frames(1);
        ASSERT_EQ(CompanionBulletsFlying(*f.pool).size(), 1u);
        if (died) {
            GlobalEventManager::PlayerDead();
        } else {
            GlobalEventManager::LevelComplete();
        }
        EXPECT_TRUE(CompanionBulletsFlying(*f.pool).empty());
        // Five cooldowns of 0.4 s pass here, so new shots after the end would be caught as well as
        // the one removed in flight.
        f.Seconds(2.0f);
        EXPECT_EQ(f.log.CountOn(enemy), 0) << "no shot lands after the end";
    }
}

}  // namespace
}  // namespace gw
