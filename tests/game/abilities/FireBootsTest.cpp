/*
 * Walks a character across a field and checks the burning trail behind it: where spots are laid,
 * how many burn at once, what damage and time a level gives, and what puts them out. Each test
 * adds the boots, runs two frames, takes the ability, then alternates moves with frames of 0.02 s.
 * Results are read from the trail pool, from previousPosition, which jumps to the newest spot, and
 * from the debuffs on an enemy.
 */
#include <gtest/gtest.h>

#include <vector>

#include "abilities/FireBootsBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "enemies/Debuff.h"
#include "game/abilities/AbilityFieldTestSupport.h"

namespace gw {
namespace {

using abilitytest::AbilityField;

std::vector<const Trail*> Burning(const FireBootsBuff& buff) {
    std::vector<const Trail*> out;
    buff.trails.ForEach([&out](const Trail& t) {
        // The walk covers the whole pool, so trails not in use have to be filtered out by their
        // active flag.
        if (t.gameObject().ActiveSelf()) {
            out.push_back(&t);
        }
    });
    return out;
}

std::vector<const FireBootsDebuff*> BurnsOn(const Enemy& enemy) {
    std::vector<const FireBootsDebuff*> out;
    for (const auto& d : enemy.newDebuffs) {
        // The cast yields null for debuffs of another kind. The results point into the enemy's own
        // list and are valid only while it keeps them.
        if (const auto* burn = dynamic_cast<const FireBootsDebuff*>(d.get())) {
            out.push_back(burn);
        }
    }
    return out;
}

TEST(FireBoots, ASpotIsLaidOnlyOnceTheCharacterHasGoneFurtherThanTheSetDistance) {
    AbilityField f;
    auto& boots = f.AddAbility<FireBootsBuff>("fire-boots");
    f.MoveCharacter({1.0f, 0.0f, 1.0f});
    f.Frames(2);
    f.Take(boots, 1);
    f.Seconds(1.0f);
    EXPECT_TRUE(Burning(boots).empty()) << "standing still lays nothing";
    const struct {
        Vec3 to;
        size_t spots;
    } walk[] = {
        {{2.2f, 0.0f, 1.0f}, 0},   // 1.2 from where the card was taken
        {{2.26f, 0.0f, 1.0f}, 1},  // 1.26: a spot, here
        {{3.4f, 0.0f, 1.0f}, 1},   // 1.14 from that spot
        {{2.26f, 0.0f, 2.6f}, 2},  // 1.6 sideways from it
    };
    // Separates steps that laid a spot from those that did not, since previousPosition otherwise
    // still marks the older spot. The walk takes 1.2 s, less than the 2 s a level 1 spot burns, so
    // no count drops.
    size_t before = 0;
    for (const auto& step : walk) {
        f.MoveCharacter(step.to);
        f.Seconds(0.3f);
        const auto spots = Burning(boots);
        ASSERT_EQ(spots.size(), step.spots) << "at " << step.to.x << ", " << step.to.z;
        if (spots.size() > before) {
            EXPECT_NEAR(Distance(boots.previousPosition, step.to), 0.0f, 1e-5f)
                << "the newest spot lies under the character";
        }
        before = spots.size();
    }
}

TEST(FireBoots, SpotsFollowARunningCharacterAtLeastTheDistanceApart) {
    AbilityField f;
    auto& boots = f.AddAbility<FireBootsBuff>("fire-boots");
    f.Frames(2);
    f.Take(boots, 4);
    std::vector<Vec3> laid;
    Vec3 last = boots.previousPosition;
    for (int frame = 0; frame < 200; ++frame) {  // 6 units a second for 4 s
        f.MoveCharacter({0.12f * static_cast<float>(frame + 1), 0.0f, 0.0f});
        f.Frames(1);
        if (boots.previousPosition != last) {
            last = boots.previousPosition;
            laid.push_back(last);
        }
    }
    ASSERT_GE(laid.size(), 16u);
    for (size_t i = 1; i < laid.size(); ++i) {
        EXPECT_GT(Distance(laid[i], laid[i - 1]), 1.25f);
    }
    // Level 4 burns for 5 s and the run lasts 4 s, so no spot has gone out by itself: the 16 comes
    // from the cap.
    EXPECT_EQ(Burning(boots).size(), 16u) << "at most sixteen spots: the oldest is laid again";
}

TEST(FireBoots, EachLevelBurnsItsDamageForItsTimeSpotsAlreadyBurningIncluded) {
    const struct {
        int level;
        int damage;
        float seconds;
    } cases[] = {{1, 20, 2.0f}, {2, 35, 3.0f}, {3, 50, 4.0f}, {4, 65, 5.0f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        AbilityField f;
        auto& boots = f.AddAbility<FireBootsBuff>("fire-boots");
        f.Frames(2);
        f.Take(boots, 1);
        f.MoveCharacter({2.0f, 0.0f, 0.0f});
        f.Frames(3);
        ASSERT_EQ(Burning(boots).size(), 1u);
        f.MoveCharacter({2.0f, 0.0f, 0.0f});
        f.Take(boots, k.level);  // an upgrade while the spot burns re-arms it
        const auto& enemy = f.AddEnemy({2.3f, 0.0f, 0.2f});
        f.Frames(2);
        const auto burns = BurnsOn(enemy);
        ASSERT_EQ(burns.size(), 1u);
        EXPECT_EQ(burns[0]->myTickDamage, k.damage);
        // The two frames above used 0.04 s of the re-armed time. At level 1 this runs to 1.84 s,
        // when the spot must still burn, and the next 0.2 s reach 2.04 s, past its 2 s.
        f.Seconds(k.seconds - 0.1f - 0.1f);
        EXPECT_EQ(Burning(boots).size(), 1u) << "still burning near its end";
        f.Seconds(0.2f);
        EXPECT_TRUE(Burning(boots).empty()) << "out after its burning time";
    }
}

TEST(FireBoots, TheModifiersLeaveItAlone) {
    AbilityField f;
    auto& boots = f.AddAbility<FireBootsBuff>("fire-boots");
    f.Frames(2);
    f.Take(boots, 4);
    // Both events are raised after the boots are taken, so an ability that listened would change
    // its cooldown or its spots' scale.
    GlobalVar::reducesCDModifBuff = 50;
    GlobalEventManager::ReducesCDModifBuff();
    GlobalVar::sizeAbilityModifBuff = 50.0f;
    GlobalEventManager::SizeAbilityModifBuff();
    EXPECT_EQ(boots.CurCooldown(), boots.cooldown);
    f.MoveCharacter({2.0f, 0.0f, 0.0f});
    f.Frames(3);
    ASSERT_EQ(Burning(boots).size(), 1u);
    EXPECT_EQ(Burning(boots)[0]->transform().LocalScale(), Vec3(1.0f));
}

TEST(FireBoots, AResetOrTheEndOfTheBattlePutsTheTrailOut) {
    for (const int how : {0, 1, 2}) {
        SCOPED_TRACE(how);
        AbilityField f;
        auto& boots = f.AddAbility<FireBootsBuff>("fire-boots");
        f.Frames(2);
        f.Take(boots, 4);
        for (int i = 1; i <= 4; ++i) {
            f.MoveCharacter({1.5f * static_cast<float>(i), 0.0f, 0.0f});
            f.Frames(6);
        }
        ASSERT_EQ(Burning(boots).size(), 4u);
        if (how == 0) {
            boots.Reset();
        } else if (how == 1) {
            GlobalEventManager::PlayerDead();
        } else {
            GlobalEventManager::LevelComplete();
        }
        EXPECT_TRUE(Burning(boots).empty());
        // The enemy stands where the third spot burned (3 x 1.5 = 4.5), so a hidden trail that
        // still hurt would show. The jump to 9 is 3 from the last spot, far enough to lay another.
        const auto& enemy = f.AddEnemy({4.5f, 0.0f, 0.0f});
        f.MoveCharacter({9.0f, 0.0f, 0.0f});
        f.Frames(10);
        EXPECT_TRUE(BurnsOn(enemy).empty());
        if (how > 0) {
            EXPECT_TRUE(Burning(boots).empty()) << "no spot laid after the end";
        }
    }
}

}  // namespace
}  // namespace gw
