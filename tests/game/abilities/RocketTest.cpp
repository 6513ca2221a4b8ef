/*
 * Checks the rocket's two stages: an activation shows a mark at a chosen point, and half a second
 * later a blast there hurts the enemies within its radius. Some tests take the ability and let its
 * own cooldown fire it; others only raise its level and launch by hand, so that the number and
 * place of the strikes are known exactly. Pending strikes are kept side by side in the ability's
 * strikes, which is why several marks can be up at once. Hits are read from the field's log, marks
 * from the active state of their objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "abilities/RocketBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/abilities/AbilityFieldTestSupport.h"

namespace gw {

// Gives the tests a way to call the launch directly with a point of their choice, bypassing the
// cooldown and the search for a target.
struct RocketTestAccess {
    static void Launch(RocketBuff& buff, Vec3 point) { buff.SpawnRocketFromAbove(point); }
};

namespace {

using abilitytest::AbilityField;

// A strike whose mark handle yields null counts as not shown, so this can be called whatever state
// the strikes are in.
int MarksShown(const RocketBuff& buff) {
    int n = 0;
    for (const RocketBuff::Strike& strike : buff.strikes) {
        const GameObject* mark = strike.mark.Get();
        n += mark && mark->ActiveSelf() ? 1 : 0;
    }
    return n;
}

TEST(Rocket, EachLevelHasItsBlastRadiusScaleDamageAndCooldown) {
    const struct {
        int level;
        float sizeModifier;
        float radius;
        float scale;
        int damage;
        float cooldown;  // of the shipped base
    } cases[] = {
        {1, 0.0f, 1.45f, 1.0f, 30, 1.5f},     {2, 0.0f, 1.6965f, 1.17f, 50, 1.35f},
        {3, 0.0f, 1.972f, 1.36f, 75, 1.2f},   {4, 0.0f, 2.175f, 1.5f, 105, 1.05f},
        {4, 40.0f, 3.045f, 2.1f, 105, 1.05f}, {2, -10.0f, 1.6965f, 1.17f, 50, 1.35f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "level " << k.level << ", size " << k.sizeModifier);
        AbilityField f;
        auto& rocket = f.AddAbility<RocketBuff>("rocket");
        const auto& enemy = f.AddEnemy({3.0f, 0.0f, 0.0f});
        f.Frames(1);
        // Set before the ability is taken, so the radius and scale computed on taking it already
        // include the modifier.
        GlobalVar::sizeAbilityModifBuff = k.sizeModifier;
        f.Take(rocket, k.level);
        EXPECT_NEAR(rocket.totalRadiusExplosion, k.radius, 1e-4f);
        EXPECT_NEAR(rocket.localScale, k.scale, 1e-4f);
        EXPECT_NEAR(rocket.CurCooldown(), k.cooldown, 1e-5f);
        for (const RocketBuff::Strike& strike : rocket.strikes) {
            EXPECT_NEAR(strike.root.Get()->transform().LocalScale().x, k.scale, 1e-4f)
                << "both effects are drawn at the blast's scale";
        }
        f.Frames(1);  // fires at once: the mark
        EXPECT_EQ(MarksShown(rocket), 1);
        EXPECT_TRUE(f.log.hits.empty()) << "nothing before the blast";
        // Together with the frame above this passes the half second of delay but not the shortest
        // cooldown of 1.05 s, so exactly one blast can have landed.
        f.Seconds(0.5f);
        ASSERT_EQ(f.log.CountOn(enemy), 1) << "the blast half a second after the mark";
        EXPECT_EQ(f.log.hits[0].damage, k.damage);
        EXPECT_EQ(f.log.hits[0].type, TypeDamage::Default);
        EXPECT_EQ(f.log.hits[0].source, rocket.damageSource);
        EXPECT_EQ(MarksShown(rocket), 0) << "the mark goes with the blast";
    }
}

TEST(Rocket, ABlastHurtsAtMostTenOfTheEnemiesInside) {
    // The counts lie on both sides of the limit: 9 and 10 are hurt in full, 11 and 16 stop at ten.
    for (const int packed : {9, 10, 11, 16}) {
        SCOPED_TRACE(packed);
        AbilityField f;
        auto& rocket = f.AddAbility<RocketBuff>("rocket");
        std::vector<const test::LoggedEnemy*> enemies;
        for (int i = 0; i < packed; ++i) {
            // A tight cluster within a metre of the mark, the bodies pushing nothing (static).
            const float a = 0.39f * static_cast<float>(i);
            // Odd bodies stand 0.8 from the mark and even ones 0.4, which is well inside the level
            // 4 radius of 2.175. Only the limit can therefore spare an enemy, not the distance.
            enemies.push_back(&f.AddEnemy({3.0f + 0.8f * std::cos(a) * (i % 2 ? 1.0f : 0.5f), 0.0f,
                                           0.8f * std::sin(a) * (i % 2 ? 1.0f : 0.5f)}));
        }
        f.Frames(1);
        while (rocket.level < 4) {
            rocket.LevelUp();  // not ticked: the one launch below
        }
        RocketTestAccess::Launch(rocket, {3.0f, 1.1f, 0.0f});
        f.Seconds(0.52f);
        int hurt = 0;
        for (const auto* e : enemies) {
            hurt += f.log.CountOn(*e) > 0 ? 1 : 0;
        }
        EXPECT_EQ(hurt, std::min(packed, 10));
    }
}

// The marks lie about 7 units apart, far more than the level 1 radius of 1.45, so a hit on one
// enemy can come only from the strike at its own mark.
TEST(Rocket, TwoLaunchesCloseTogetherExplodeEachAtItsOwnMark) {
    AbilityField f;
    auto& rocket = f.AddAbility<RocketBuff>("rocket");
    const auto& north = f.AddEnemy({0.0f, 0.0f, 5.0f});
    const auto& east = f.AddEnemy({5.0f, 0.0f, 0.0f});
    f.Frames(1);
    rocket.LevelUp();  // taken but not ticked: only the launches below go off
    RocketTestAccess::Launch(rocket, {0.0f, 1.1f, 5.0f});
    f.Seconds(0.2f);
    RocketTestAccess::Launch(rocket, {5.0f, 1.1f, 0.0f});  // the first still pending
    EXPECT_EQ(MarksShown(rocket), 2) << "each launch shows its own rocket";
    // The first launch is now 0.52 s old and has gone off; the second is 0.32 s old and still
    // waits. The next 0.2 s bring the second to 0.52 s as well.
    f.Seconds(0.32f);
    EXPECT_EQ(f.log.CountOn(north), 1) << "the first blast stays at its own mark";
    EXPECT_EQ(f.log.CountOn(east), 0) << "the second is not due yet";
    f.Seconds(0.2f);
    EXPECT_EQ(f.log.CountOn(north), 1);
    EXPECT_EQ(f.log.CountOn(east), 1) << "the second at its own";
}

TEST(Rocket, TheBlastHurtsWhoeverStandsInItWhenItGoesOffNotWhenItWasMarked) {
    AbilityField f;
    auto& rocket = f.AddAbility<RocketBuff>("rocket");
    auto& leaving = f.AddEnemy({0.0f, 0.0f, 4.0f});
    auto& arriving = f.AddEnemy({0.0f, 0.0f, 9.0f});
    f.Frames(1);
    rocket.LevelUp();
    RocketTestAccess::Launch(rocket, {0.0f, 1.1f, 4.0f});
    f.Seconds(0.2f);
    // Moved 3 units from the mark, out of a radius of 1.45, while the other enemy ends about 0.7
    // from it. Both moves come before the blast, so a target list gathered at launch would give
    // the opposite result.
    leaving.transform().SetPosition({0.0f, 0.0f, 7.0f});
    arriving.transform().SetPosition({0.5f, 0.0f, 4.5f});
    f.Seconds(0.32f);
    EXPECT_EQ(f.log.CountOn(leaving), 0) << "walked out during the half second";
    EXPECT_EQ(f.log.CountOn(arriving), 1) << "walked in";
}

TEST(Rocket, TheBlastIsOnTheGroundWhateverTheHeightOfTheHit) {
    AbilityField f;
    auto& rocket = f.AddAbility<RocketBuff>("rocket");
    const auto& enemy = f.AddEnemy({0.0f, 0.0f, -4.0f});
    f.Frames(1);
    rocket.LevelUp();
    // Four units up the sphere of 1.45 would miss a body 1.8 tall.
    RocketTestAccess::Launch(rocket, {0.0f, 4.0f, -4.0f});
    f.Seconds(0.52f);
    EXPECT_EQ(f.log.CountOn(enemy), 1);
}

TEST(Rocket, WithNobodyInSightNothingIsMarkedAndTheCooldownStartsOver) {
    AbilityField f;
    auto& rocket = f.AddAbility<RocketBuff>("rocket");
    f.AddEnemy({7.0f, 0.0f, 0.0f});  // beyond the reach of 6
    f.Frames(1);
    f.Take(rocket, 4);
    f.Frames(1);
    EXPECT_LT(rocket.Timer(), 0.05f) << "the activation was spent";
    EXPECT_EQ(MarksShown(rocket), 0);
    // Level 4 fires every 1.05 s, so further activations come due in this time and have to find
    // nobody either.
    f.Seconds(3.0f);
    EXPECT_TRUE(f.log.hits.empty());
}

TEST(Rocket, APendingBlastAfterTheBattleEndedHitsNobodyAndEndsNothingAgain) {
    const struct {
        const char* name;
        // A null pointer marks the control case, in which nothing ends the battle from outside and
        // the blasts run their course.
        void (*end)();
    } ends[] = {{"no end: the blast kills the last boss", nullptr},
                {"the character died", [] { GlobalEventManager::PlayerDead(); }},
                {"the level was won", [] { GlobalEventManager::LevelComplete(); }}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        AbilityField f;
        auto& rocket = f.AddAbility<RocketBuff>("rocket");
        const auto& boss = f.AddLastBoss({3.0f, 0.0f, 0.0f}, 50);
        f.Frames(1);
        f.Take(rocket, 1);
        f.Frames(1);
        ASSERT_EQ(MarksShown(rocket), 1) << "the last boss is marked";
        if (e.end) {
            e.end();
        }
        // Read after the end was raised, so that only a further completion caused by a late blast
        // would change the count.
        const int endsBefore = f.levelCompletes;
        // At level 1 the marks come at 0 and 1.5 s and the blasts at about 0.5 and 2 s. Two hits
        // of 30 use up the boss's 50 health, and a third blast is not due before 3.5 s.
        f.Seconds(2.2f);
        if (!e.end) {
            EXPECT_EQ(f.log.CountOn(boss), 2) << "two blasts of 30 in two seconds";
            EXPECT_EQ(f.levelCompletes, 1) << "the fixture: the boss's death ends the level";
            continue;
        }
        EXPECT_EQ(f.log.CountOn(boss), 0) << "no blast after the end";
        EXPECT_EQ(f.levelCompletes, endsBefore) << "no second end";
        EXPECT_EQ(MarksShown(rocket), 0) << "the mark is taken away with the end";
    }
}

}  // namespace
}  // namespace gw
