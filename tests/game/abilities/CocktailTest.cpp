/*
 * Throws fire bottles in a test field and follows them from the throw through landing and burning
 * to going out. The thrower owns a pool of eight bottles and sends them round the compass; a
 * landed bottle becomes a fire spot that queues a burn on an enemy entering it. Most tests throw
 * by hand or spawn a bottle directly, so that no throw of the ability's own timer disturbs the
 * count. Level, size modifier and the end of the battle act on the whole pool, whatever state its
 * bottles are in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/CocktailThrowerBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "enemies/Debuff.h"
#include "game/abilities/AbilityFieldTestSupport.h"

namespace gw {

// Reaches the thrower's non-public Activate. It stands outside the unnamed namespace because there
// it would be a different type from the gw::CocktailTestAccess that is granted access.
struct CocktailTestAccess {
    static void Throw(CocktailThrowerBuff& buff) { buff.Activate(); }
};

namespace {

using abilitytest::AbilityField;

// The fire handed to `enemy` so far (the field runs no registry, so burns are only queued).
std::vector<const CocktailDebuff*> BurnsOn(const Enemy& enemy) {
    // The pointers still belong to the enemy's queue, so they are valid only as long as the enemy
    // keeps its debuffs. Other kinds of debuff are passed over by the cast.
    std::vector<const CocktailDebuff*> out;
    for (const auto& d : enemy.newDebuffs) {
        if (const auto* burn = dynamic_cast<const CocktailDebuff*>(d.get())) {
            out.push_back(burn);
        }
    }
    return out;
}

TEST(Cocktail, EightThrowsLandOnTheCompassPointsAtTheLevelsDistanceTimeAndDamage) {
    const struct {
        int level;
        float distance;
        float flight;  // seconds
        int damage;
        float cooldown;  // of the shipped base
    } cases[] = {{1, 2.5f, 1.4f, 45, 2.0f},
                 {2, 3.0f, 1.3f, 65, 1.6f},
                 {3, 3.5f, 1.1f, 85, 1.2f},
                 {4, 4.0f, 1.0f, 105, 0.8f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        AbilityField f;
        auto& buff = f.AddAbility<CocktailThrowerBuff>("cocktail");
        // Waiting where the first bottle comes down.
        const auto& enemy = f.AddEnemy({k.distance, 0.0f, 0.0f});
        f.Frames(1);
        // Levels are gained one by one, as in a battle, so each step's changes to distance, flight
        // time, damage and cooldown are applied in turn.
        while (buff.level < k.level) {
            buff.LevelUp();  // not ticked: the throws below are the only ones
        }
        EXPECT_NEAR(buff.CurCooldown(), k.cooldown, 1e-5f);
        for (int i = 0; i < 8; ++i) {
            CocktailTestAccess::Throw(buff);
        }
        std::vector<int> landedAt(8, -1);
        std::vector<Vec3> landedOn(8);
        // 100 frames of 0.02 s make 2 s: longer than the slowest flight of 1.4 s, yet short enough
        // that no spot burns out before its landing is noted.
        for (int frame = 1; frame <= 100; ++frame) {
            f.Frames(1);
            for (int i = 0; i < 8; ++i) {
                const Cocktail& c = *buff.cocktails.At(static_cast<size_t>(i));
                // Only the first burning frame is recorded; the negative start value marks a
                // bottle that has not landed.
                if (landedAt[static_cast<size_t>(i)] < 0 && c.Burning()) {
                    landedAt[static_cast<size_t>(i)] = frame;
                    landedOn[static_cast<size_t>(i)] = c.transform().Position();
                }
            }
            if (landedAt[0] < 0) {
                EXPECT_TRUE(BurnsOn(enemy).empty()) << "the bottle's volume is off in flight";
            }
        }
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            // Throws turn by 45 degrees from +x towards -z, and the factor turns degrees into
            // radians. The remainder brings the first heading from 360 to 0. At level 1, i = 2
            // gives 270 degrees and the point (0, 0, -2.5).
            const float heading = static_cast<float>((360 - 45 * i) % 360) * 0.017453292f;
            const Vec3 expected{k.distance * std::cos(heading), 0.0f,
                                k.distance * std::sin(heading)};
            EXPECT_NEAR(Distance(landedOn[static_cast<size_t>(i)], expected), 0.0f, 1e-4f);
            // Two frames of tolerance either way: a flight of 1.4 s is due at frame 70 and passes
            // from 68 to 72.
            EXPECT_NEAR(landedAt[static_cast<size_t>(i)] * 0.02f, k.flight, 0.041f);
        }
        const auto burns = BurnsOn(enemy);
        // The enemy stands in the fire for the rest of the two seconds, so a burn queued per frame
        // would show up here as dozens.
        ASSERT_EQ(burns.size(), 1u) << "the spot sets the enemy inside on fire once";
        EXPECT_EQ(burns[0]->myTickDamage, k.damage);
        EXPECT_EQ(burns[0]->tickRate, 0.5f);
        EXPECT_EQ(burns[0]->duration, 2.0f);
    }
}

TEST(Cocktail, AFireSpotBurnsFiveSecondsAndBurnsEveryEnemyThatEnters) {
    AbilityField f;
    auto& buff = f.AddAbility<CocktailThrowerBuff>("cocktail");
    f.Frames(1);
    while (buff.level < 4) {
        buff.LevelUp();
    }
    CocktailTestAccess::Throw(buff);  // to (4, 0, 0), landing after 1 s
    Cocktail& c = *buff.cocktails.At(0);
    f.Seconds(1.06f);
    ASSERT_TRUE(c.Burning());
    // Both enemies appear half a unit from the centre at (4, 0, 0), on opposite sides and at
    // different times, so the second has to be noticed while the first is still inside.
    const auto& first = f.AddEnemy({4.3f, 0.0f, 0.4f});
    f.Frames(2);
    const auto& second = f.AddEnemy({3.6f, 0.0f, -0.3f});
    f.Frames(2);
    EXPECT_EQ(BurnsOn(first).size(), 1u);
    ASSERT_EQ(BurnsOn(second).size(), 1u) << "each enemy walking in gets a burn of its own";
    EXPECT_NE(BurnsOn(first)[0], BurnsOn(second)[0]);
    f.Seconds(4.8f);  // 5.94 s after the throw
    EXPECT_TRUE(c.Burning());
    // The landing at about 1 s plus five seconds of fire ends at about 6 s; the checks sit on
    // either side of it, at 5.94 s and 6.14 s.
    f.Seconds(0.2f);
    EXPECT_FALSE(c.Burning());
    EXPECT_FALSE(c.gameObject().ActiveSelf()) << "burnt out after five seconds";
}

TEST(Cocktail, ABottleThrownAgainEndsItsEarlierThrowInsteadOfFightingIt) {
    AbilityField f;
    auto& buff = f.AddAbility<CocktailThrowerBuff>("cocktail");
    f.Frames(1);
    buff.LevelUp();
    Cocktail& c = *buff.cocktails.At(0);
    // Short throws so the earlier fire would still be due to go out in the new one.
    c.Spawn({0.0f, 0.0f, 0.0f}, {3.0f, 1.1f, 0.0f}, 45, 0.2f, 1.0f, 130.0f);
    f.Seconds(0.5f);
    ASSERT_TRUE(c.Burning());
    // Added without running a frame, so the old fire has had no chance to burn it before the
    // bottle leaves. A burn found later could only come from a fire wrongly left at the old spot.
    const auto& atOld = f.AddEnemy({3.0f, 0.0f, 0.0f});
    c.Spawn({0.0f, 0.0f, 0.0f}, {0.0f, 1.1f, -3.0f}, 60, 0.2f, 1.0f, 130.0f);
    EXPECT_FALSE(c.Burning()) << "the earlier fire goes out at the new throw";
    EXPECT_TRUE(c.Flying());
    f.Seconds(0.3f);
    EXPECT_TRUE(BurnsOn(atOld).empty()) << "nothing burns at the old spot any more";
    ASSERT_TRUE(c.Burning());
    EXPECT_NEAR(Distance(c.transform().Position(), {0.0f, 0.0f, -3.0f}), 0.0f, 1e-4f);
    // The earlier sequence would have put this fire out at 1.2 s after its throw (0.4 s
    // from here) and moved nothing since; the new one burns its full second.
    f.Seconds(0.6f);
    EXPECT_TRUE(c.Burning()) << "the earlier throw's end does not cut the new fire short";
    EXPECT_NEAR(Distance(c.transform().Position(), {0.0f, 0.0f, -3.0f}), 0.0f, 1e-4f);
    // The second throw started at 0.5 s, landed at 0.7 s and is due to end at 1.7 s; this brings
    // the clock to 1.9 s.
    f.Seconds(0.5f);
    EXPECT_FALSE(c.Burning());
}

TEST(Cocktail, LevelAndSizeModifierRescaleEveryBottleAtOnceBurningOnesToo) {
    // Each level adds 0.2 to the scale and the modifier multiplies the result: level 4 gives 1.6,
    // and with 40 percent 1.6 * 1.4 = 2.24. A negative modifier is ignored, so level 3 stays at
    // 1.4 with -20.
    const struct {
        int level;
        float sizeModifier;
        float scale;
    } cases[] = {
        {1, 0.0f, 1.0f}, {2, 0.0f, 1.2f}, {4, 0.0f, 1.6f}, {4, 40.0f, 2.24f}, {3, -20.0f, 1.4f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        AbilityField f;
        auto& buff = f.AddAbility<CocktailThrowerBuff>("cocktail");
        f.Frames(1);
        buff.LevelUp();
        CocktailTestAccess::Throw(buff);
        f.Seconds(1.5f);
        ASSERT_TRUE(buff.cocktails.At(0)->Burning());
        while (buff.level < k.level) {
            buff.LevelUp();
        }
        // Writing the modifier tells nobody, so the event must follow it; in the other order the
        // bottles would be scaled with the old value.
        GlobalVar::sizeAbilityModifBuff = k.sizeModifier;
        GlobalEventManager::SizeAbilityModifBuff();
        ASSERT_EQ(buff.cocktails.Size(), 8u) << "the pool is made at set-up";
        buff.cocktails.ForEach([&k](const Cocktail& c) {
            EXPECT_NEAR(c.transform().LocalScale().x, k.scale, 1e-5f);
            // The scale must be the same on all three axes, or the fire would be stretched.
            EXPECT_EQ(c.transform().LocalScale(), Vec3(c.transform().LocalScale().x));
        });
    }
}

TEST(Cocktail, TheEndOfTheBattlePutsOutEveryBottleAndFire) {
    for (const bool died : {true, false}) {
        SCOPED_TRACE(died ? "the character died" : "the level was won");
        AbilityField f;
        auto& buff = f.AddAbility<CocktailThrowerBuff>("cocktail");
        f.Frames(1);
        // Unlike the tests above, this one lets the ability throw by itself, because it also has
        // to prove that the throwing stops. A cooldown of 0.8 s gives throws near 0, 0.8 and 1.6
        // s, and the first lands after 1 s.
        f.Take(buff, 4);
        f.Seconds(1.7f);  // three throws: one burning, two in the air
        int busy = 0;
        buff.cocktails.ForEach([&busy](const Cocktail& c) { busy += c.gameObject().ActiveSelf(); });
        ASSERT_EQ(busy, 3);
        if (died) {
            GlobalEventManager::PlayerDead();
        } else {
            GlobalEventManager::LevelComplete();
        }
        const auto& enemy = f.AddEnemy({4.0f, 0.0f, 0.0f});  // on the first spot
        // Three seconds are enough for the two bottles in the air to have landed and for several
        // further throws, so a missed stop would leave something active here.
        f.Seconds(3.0f);
        busy = 0;
        buff.cocktails.ForEach([&busy](const Cocktail& c) { busy += c.gameObject().ActiveSelf(); });
        EXPECT_EQ(busy, 0) << "nothing thrown, nothing burning";
        EXPECT_TRUE(BurnsOn(enemy).empty());
    }
}

}  // namespace
}  // namespace gw
