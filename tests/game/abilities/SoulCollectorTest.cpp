/*
 * Checks the aura that follows the character and hurts nearby enemies in pulses: its radius and
 * damage by level, its limit of targets, its interval and its reset. A test places enemies at
 * measured distances, takes the ability and advances one frame, which brings the first pulse. Hits
 * come from the field's log, while the look of the aura is read from its own object. The cooldown
 * modifier needs its event raised after the variable is written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/SoulCollectorBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/abilities/AbilityFieldTestSupport.h"

namespace gw {
namespace {

using abilitytest::AbilityField;

constexpr float kBody = 0.35f;  // the test enemies' capsule radius

// Radius is 2.25 times the scale: level 4 gives 2.25 * 1.45 = 3.2625, and a size modifier of 20
// makes that 3.915. The row with -30 expects the plain level 1 values.
TEST(SoulCollector, EachLevelReachesItsRadiusWithItsDamage) {
    const struct {
        int level;
        float sizeModifier;
        float radius;
        float scale;
        int damage;
    } cases[] = {{1, 0.0f, 2.25f, 1.0f, 15},    {2, 0.0f, 2.5875f, 1.15f, 35},
                 {3, 0.0f, 2.925f, 1.3f, 55},   {4, 0.0f, 3.2625f, 1.45f, 75},
                 {4, 20.0f, 3.915f, 1.74f, 75}, {1, -30.0f, 2.25f, 1.0f, 15}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "level " << k.level << ", size " << k.sizeModifier);
        AbilityField f;
        auto& aura = f.AddAbility<SoulCollectorBuff>("soul-collector");
        // One body just inside the pulse, one just beyond it.
        const auto& inside = f.AddEnemy({k.radius + kBody - 0.05f, 0.0f, 0.0f});
        const auto& outside = f.AddEnemy({0.0f, 0.0f, -(k.radius + kBody + 0.05f)});
        f.Frames(1);
        GlobalVar::sizeAbilityModifBuff = k.sizeModifier;
        f.Take(aura, k.level);
        EXPECT_NEAR(aura.totalRadius, k.radius, 1e-4f);
        EXPECT_NEAR(aura.soulParticleTransform.Get()->transform().LocalScale().x, k.scale, 1e-4f);
        f.Frames(1);
        ASSERT_EQ(f.log.CountOn(inside), 1) << "the first pulse comes at once";
        EXPECT_EQ(f.log.CountOn(outside), 0);
        EXPECT_EQ(f.log.hits[0].damage, k.damage);
        EXPECT_EQ(f.log.hits[0].source, aura.damageSource);
    }
}

TEST(SoulCollector, APulseHurtsAtMostTwelveOfTheEnemiesInside) {
    for (const int inside : {11, 12, 13, 20}) {
        SCOPED_TRACE(inside);
        AbilityField f;
        auto& aura = f.AddAbility<SoulCollectorBuff>("soul-collector");
        std::vector<const test::LoggedEnemy*> enemies;
        for (int i = 0; i < inside; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(inside);
            // Both distances lie within the level 1 radius of 2.25, so only the limit can spare an
            // enemy. Alternating them keeps even twenty bodies of radius 0.35 from overlapping.
            const float r = i % 2 ? 1.2f : 1.9f;
            enemies.push_back(&f.AddEnemy({r * std::cos(a), 0.0f, r * std::sin(a)}));
        }
        f.Frames(1);
        f.Take(aura, 1);
        f.Frames(1);
        int hurt = 0;
        for (const auto* e : enemies) {
            // Adds up hits rather than enemies, so one enemy hurt twice by the pulse would show
            // too.
            hurt += f.log.CountOn(*e);
        }
        EXPECT_EQ(hurt, std::min(inside, 12));
    }
}

TEST(SoulCollector, LevelsKeepThePulseIntervalTheCooldownModifierShortensItAndPulsesAtOnce) {
    AbilityField f;
    auto& aura = f.AddAbility<SoulCollectorBuff>("soul-collector");
    const auto& enemy = f.AddEnemy({1.0f, 0.0f, 0.0f});
    f.Frames(1);
    f.Take(aura, 1);
    const float base = aura.CurCooldown();
    // No frame has passed since level 1 was taken, so the single hit expected below is the first
    // pulse, already at level 4.
    f.Take(aura, 4);
    EXPECT_EQ(aura.CurCooldown(), base) << "levels do not shorten it";
    f.Frames(1);
    ASSERT_EQ(f.log.CountOn(enemy), 1);
    // Shows that the interval is longer than this half second, so the second hit below can come
    // only from the modifier's event.
    f.Seconds(0.5f);
    EXPECT_EQ(f.log.CountOn(enemy), 1);
    GlobalVar::reducesCDModifBuff = 20;
    GlobalEventManager::ReducesCDModifBuff();
    EXPECT_NEAR(aura.CurCooldown(), base * 0.8f, 1e-5f);
    f.Frames(1);
    EXPECT_EQ(f.log.CountOn(enemy), 2) << "the change fires a pulse at once";
}

TEST(SoulCollector, TheAuraFollowsTheCharacterUntilReset) {
    AbilityField f;
    auto& aura = f.AddAbility<SoulCollectorBuff>("soul-collector");
    f.Frames(1);
    GameObject& look = *aura.soulParticleTransform.Get();
    EXPECT_FALSE(look.ActiveSelf()) << "off until taken";
    f.Take(aura, 3);
    EXPECT_TRUE(aura.isPlaying);
    f.MoveCharacter({4.0f, 0.0f, -2.0f});
    f.Frames(2);
    EXPECT_NEAR(Distance(look.transform().Position(), {4.0f, 0.3f, -2.0f}), 0.0f, 1e-5f);
    f.Seconds(3.0f);
    EXPECT_TRUE(f.log.hits.empty()) << "nobody near: pulses hurt nobody and nothing fails";
    aura.Reset();
    EXPECT_FALSE(aura.isPlaying);
    EXPECT_FALSE(look.ActiveSelf());
    EXPECT_EQ(look.transform().LocalScale(), Vec3(1.0f));
}

}  // namespace
}  // namespace gw
