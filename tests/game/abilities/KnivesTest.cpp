/*
 * Checks the thrown knives: burst size, spacing, direction and damage per level, the reach, the
 * size modifier, a knife's life and the end of the battle. A test takes the ability in an
 * ActiveWorld and steps it by frames of 0.02 s. Knives in the air are found through the pool's
 * active flags, and hits through the world's log, which keeps them in the order they landed.
 * Catching a throw needs a look after every single frame, because a knife counts as just thrown
 * only until its first flight step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "abilities/KnivesBuff.h"
#include "core/DamageLedger.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/abilities/ActiveTestSupport.h"

namespace gw {
namespace {

using abilitytest::ActiveWorld;

// Knives that left the character in the frame just run (a knife's age is 0 until its
// first flight step).
std::vector<Knife*> JustThrown(const KnivesBuff& buff) {
    std::vector<Knife*> out;
    buff.knives.ForEach([&out](Knife& k) {
        if (k.gameObject().ActiveSelf() && k.timeALive == 0.0f) {
            out.push_back(&k);
        }
    });
    return out;
}

int Flying(const KnivesBuff& buff) {
    int n = 0;
    // Pooled knives that are not in use are inactive and add nothing.
    buff.knives.ForEach([&n](Knife& k) { n += k.gameObject().ActiveSelf() ? 1 : 0; });
    return n;
}

TEST(Knives, EachLevelThrowsItsBurstOfItsDamageOnItsCooldown) {
    const struct {
        int level;
        int knives;
        int damage;
        float cooldown;  // of a base 1 s
    } cases[] = {{1, 1, 10, 1.0f}, {2, 2, 15, 0.9f}, {3, 3, 20, 0.8f}, {4, 4, 25, 0.7f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        ActiveWorld w;
        // The ledger is reached through a static call, so it is cleared for each level. Level 1's
        // single hit, if left in, would turn level 2's count of 2 into 3.
        DamageLedger::Battle().ClearNumbers();
        auto& knives = w.AddAbility<KnivesBuff>("knives");
        const auto& enemy = w.AddEnemy({3.0f, 0.0f, 0.0f});
        w.Frames(2);
        w.Take(knives, k.level);
        EXPECT_NEAR(knives.CurCooldown(), k.cooldown, 1e-5f);
        std::vector<int> throwFrames;
        Vec3 facing{0.0f};
        // Thirty frames are 0.6 s, shorter than the shortest cooldown here, 0.7 s at level 4, so a
        // second burst cannot mix into the count.
        for (int frame = 0; frame < 30; ++frame) {
            w.Frames(1);
            for (Knife* knife : JustThrown(knives)) {
                throwFrames.push_back(frame);
                const Vec3 p = knife->transform().Position();
                EXPECT_FLOAT_EQ(p.y, GlobalVar::RaycastYPosition);
                EXPECT_LE(HorizontalDistance(p, vec3::zero), 0.5f + 1e-4f)
                    << "launched within the spawn radius of the character";
                // The fan's nearest hit lies on the enemy's body, a few degrees off its
                // centre; every knife of the burst flies the same way.
                if (throwFrames.size() == 1) {
                    // The first knife sets the direction that the later ones are compared with.
                    facing = knife->transform().Forward();
                }
                // A cosine above 0.99 allows about 8 degrees off the line to the enemy.
                EXPECT_GT(facing.x, 0.99f);
                EXPECT_NEAR(Dot(knife->transform().Forward(), facing), 1.0f, 1e-5f)
                    << "parallel to the line from the centre to the target point";
            }
        }
        ASSERT_EQ(static_cast<int>(throwFrames.size()), k.knives) << "one burst in 30 frames";
        for (size_t i = 1; i < throwFrames.size(); ++i) {
            const int gap = throwFrames[i] - throwFrames[i - 1];
            // A gap of 0.05 s is two and a half frames, so it can end after either 2 or 3.
            EXPECT_TRUE(gap == 2 || gap == 3) << "0.04 to 0.05 s between knives, got " << gap;
        }
        EXPECT_EQ(w.log.CountOn(enemy), k.knives) << "each knife hits the one enemy once";
        EXPECT_EQ(DamageLedger::Battle().LineOf(knives.damageSource).hits, k.knives);
        EXPECT_EQ(DamageLedger::Battle().Name(knives.damageSource), "Knives");
        for (const auto& hit : w.log.hits) {
            EXPECT_EQ(hit.damage, k.damage);
        }
    }
}

TEST(Knives, WithNobodyInReachNothingIsThrownAndTheCooldownStartsOver) {
    ActiveWorld w;
    auto& knives = w.AddAbility<KnivesBuff>("knives");
    w.AddEnemy({5.8f, 0.0f, 0.0f});  // its body begins beyond the reach of 5
    w.Frames(2);
    w.Take(knives, 4);
    w.Frames(1);
    EXPECT_LT(knives.Timer(), 0.05f) << "the activation was spent";
    // 2.4 s let three more cooldowns of 0.7 s run out, so later activations are covered as well as
    // the first.
    w.Frames(120);
    EXPECT_EQ(Flying(knives), 0);
    EXPECT_TRUE(w.log.hits.empty());
}

TEST(Knives, AnUpgradeDuringABurstChangesNeitherItsCountNorItsDamage) {
    ActiveWorld w;
    auto& knives = w.AddAbility<KnivesBuff>("knives");
    const auto& enemy = w.AddEnemy({3.0f, 0.0f, 0.0f});
    w.Frames(2);
    w.Take(knives, 2);
    w.Frames(1);
    ASSERT_EQ(JustThrown(knives).size(), 1u) << "the burst began";
    w.Take(knives, 4);  // fires again at once, as the card does
    int thrown = 1;
    for (int frame = 0; frame < 4; ++frame) {
        w.Frames(1);
        thrown += static_cast<int>(JustThrown(knives).size());
    }
    EXPECT_GE(thrown, 2) << "the new level's burst threw beside the first one's";
    // The level 4 burst began one frame later; the first burst's second knife came
    // after 2 or 3 frames.
    w.Frames(20);
    // The level 4 burst starts one frame after the first knife, ahead of the level 2 burst's
    // second knife, so the hits begin 15, 25. Some 25 frames, or 0.5 s, have passed in all, less
    // than level 4's cooldown of 0.7 s, so the total stays at 2 + 4.
    ASSERT_GE(w.log.hits.size(), 2u);
    EXPECT_EQ(w.log.hits[0].damage, 15);
    EXPECT_EQ(w.log.hits[1].damage, 25) << "the new level's burst started beside it";
    int fifteen = 0;
    for (const auto& hit : w.log.hits) {
        fifteen += hit.damage == 15 ? 1 : 0;
    }
    EXPECT_EQ(fifteen, 2) << "the level 2 burst kept its two knives of 15";
    EXPECT_EQ(w.log.CountOn(enemy), 2 + 4);
}

TEST(Knives, TheSizeModifierScalesEveryKnifeOnceTaken) {
    const struct {
        float modifier;
        // The scale is 1 plus the modifier over 100, so 50 gives 1.5, but a negative modifier does
        // not shrink a knife: -10 leaves 1, not 0.9.
        float scale;
    } cases[] = {{0.0f, 1.0f}, {50.0f, 1.5f}, {-10.0f, 1.0f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.modifier);
        ActiveWorld w;
        auto& knives = w.AddAbility<KnivesBuff>("knives");
        w.Frames(1);
        GlobalVar::sizeAbilityModifBuff = 50.0f;
        GlobalEventManager::SizeAbilityModifBuff();
        knives.knives.ForEach([](Knife& knife) {
            EXPECT_FLOAT_EQ(knife.transform().LocalScale().x, 1.0f) << "not taken: untouched";
        });
        w.Take(knives, 1);
        GlobalVar::sizeAbilityModifBuff = k.modifier;
        GlobalEventManager::SizeAbilityModifBuff();
        // The size is asserted first because a walk over an empty pool would pass without checking
        // a knife.
        ASSERT_EQ(knives.knives.Size(), 12u) << "the pool is made at set-up";
        knives.knives.ForEach(
            [&k](Knife& knife) { EXPECT_EQ(knife.transform().LocalScale(), Vec3(k.scale)); });
    }
}

TEST(Knives, AKnifeThatMeetsNobodyIsGoneAfterThreeQuartersOfASecond) {
    ActiveWorld w;
    auto& knives = w.AddAbility<KnivesBuff>("knives");
    w.Frames(1);
    Knife& knife = *knives.knives.At(0);
    // The knife is launched directly, without taking the ability. At 14 units a second for 0.75 s
    // it covers 10.5 units; one frame is 0.28 units, which the tolerance of 0.3 below allows for.
    // Its position can still be read once it is inactive.
    knife.Spawn(vec3::zero, IdentityQuat(), 10, 14.0f, 0.75f, 4.0f, 0.1f);
    w.Frames(37);  // 0.74 s
    ASSERT_TRUE(knife.gameObject().ActiveSelf());
    w.Frames(1);  // 0.76 s: past its life
    EXPECT_FALSE(knife.gameObject().ActiveSelf());
    EXPECT_NEAR(Length(knife.transform().Position()), 10.5f, 0.3f);
}

TEST(Knives, ABurstPendingWhenTheBattleEndsThrowsNothingMoreAndHitsNobody) {
    for (const bool died : {true, false}) {
        SCOPED_TRACE(died ? "the character died" : "the level was won");
        ActiveWorld w;
        auto& knives = w.AddAbility<KnivesBuff>("knives");
        w.AddEnemy({3.0f, 0.0f, 0.0f});
        w.Frames(2);
        w.Take(knives, 4);
        w.Frames(1);
        ASSERT_EQ(Flying(knives), 1) << "the first knife of four is in the air";
        if (died) {
            GlobalEventManager::PlayerDead();
        } else {
            GlobalEventManager::LevelComplete();
        }
        EXPECT_EQ(Flying(knives), 0) << "knives in flight leave play at once";
        // 0.8 s is longer than the rest of the burst and than level 4's cooldown of 0.7 s, so a
        // new burst would show up too.
        w.Frames(40);
        EXPECT_EQ(Flying(knives), 0) << "the rest of the burst is never thrown";
        EXPECT_TRUE(w.log.hits.empty());
    }
}

}  // namespace
}  // namespace gw
