/*
 * Throws the ring of twelve arrows in a simulated battle and checks headings, piercing, damage,
 * lifetime and scale. A test takes the ability at a chosen level, advances frames of 0.02 s, then
 * reads the world's hit log and the active state of the arrows. Modifiers live in GlobalVar, and
 * the size test raises the matching event after writing one so that existing arrows pick it up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/MultishotBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/abilities/ActiveTestSupport.h"

namespace gw {
namespace {

using abilitytest::ActiveWorld;

int Flying(const MultishotBuff& buff) {
    int n = 0;
    buff.arrows.ForEach([&n](ArrowBullet& a) { n += a.gameObject().ActiveSelf() ? 1 : 0; });
    return n;
}

TEST(Multishot, EachLevelPiercesItsCountOfEnemiesWithItsDamage) {
    const struct {
        int level;
        int pierce;
        int damage;
        float cooldown;  // of a base 3 s
    } cases[] = {{1, 1, 30, 3.0f}, {2, 2, 60, 2.7f}, {3, 3, 90, 2.4f}, {4, 4, 120, 2.1f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        ActiveWorld w;
        auto& multishot = w.AddAbility<MultishotBuff>("multishot");
        // Five in a row along yaw 90 (+x), the heading of the third arrow.
        std::vector<const Enemy*> row;
        // The bodies stand at x = 1.5, 3, 4.5, 6 and 7.5. Level 4 pierces four, so a fifth is
        // needed to show that the arrow stops.
        for (int i = 0; i < 5; ++i) {
            row.push_back(&w.AddEnemy({1.5f + 1.5f * static_cast<float>(i), 0.0f, 0.0f}));
        }
        w.Frames(2);
        w.Take(multishot, k.level);
        EXPECT_NEAR(multishot.CurCooldown(), k.cooldown, 1e-5f);
        w.Frames(1);
        EXPECT_EQ(Flying(multishot), 12) << "the whole ring leaves in one frame";
        // 1.2 s outlasts an arrow's flight but stays below the shortest cooldown, 2.1 s at level
        // 4, so the log holds the hits of a single ring.
        w.Frames(60);
        EXPECT_EQ(static_cast<int>(w.log.hits.size()), k.pierce);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(w.log.CountOn(*row[static_cast<size_t>(i)]), i < k.pierce ? 1 : 0)
                << "enemy " << i << " of the row";
        }
        for (const auto& hit : w.log.hits) {
            EXPECT_EQ(hit.damage, k.damage);
        }
    }
}

TEST(Multishot, TheRingKeepsItsWorldHeadingsWhicheverWayTheCharacterFacesAndNeedsNoTarget) {
    for (const float facing : {0.0f, 37.0f, 200.0f}) {
        SCOPED_TRACE(facing);
        ActiveWorld w;
        auto& multishot = w.AddAbility<MultishotBuff>("multishot");
        w.character->transform().SetRotation(Euler(0.0f, facing, 0.0f));
        w.MoveCharacter({4.0f, 0.0f, -2.0f});
        w.Frames(2);
        w.Take(multishot, 1);
        w.Frames(1);  // nobody in the battle: it fires all the same
        for (size_t i = 0; i < 12; ++i) {
            const ArrowBullet& arrow = *multishot.arrows[i].Get();
            ASSERT_TRUE(arrow.gameObject().ActiveSelf());
            // Arrow 0 heads to yaw 30 and arrow 11 to 360. With yaw 0 along +z, yaw 30 gives x =
            // sin 30 = 0.5 and z = cos 30 = 0.87.
            const float yaw = 30.0f * static_cast<float>(i + 1) * 0.017453292f;
            const Vec3 forward = arrow.transform().Forward();
            EXPECT_NEAR(forward.x, std::sin(yaw), 1e-4f) << "arrow " << i;
            EXPECT_NEAR(forward.z, std::cos(yaw), 1e-4f) << "arrow " << i;
            EXPECT_NEAR(HorizontalDistance(arrow.transform().Position(), {4.0f, 0.0f, -2.0f}), 0.0f,
                        1e-4f)
                << "leaves from the character";
            EXPECT_FLOAT_EQ(arrow.transform().Position().y, GlobalVar::RaycastYPosition);
        }
        w.Frames(48);  // 0.96 s after the throw
        EXPECT_EQ(Flying(multishot), 12);
        const Vec3 last = multishot.arrows[0].Get()->transform().Position();
        w.Frames(3);
        EXPECT_EQ(Flying(multishot), 0) << "unhit arrows vanish after their second";
        EXPECT_NEAR(HorizontalDistance(last, {4.0f, 0.0f, -2.0f}), 9.7f, 0.25f)
            << "about 10 units out";
    }
}

TEST(Multishot, TheSizeModifierScalesTheArrows) {
    ActiveWorld w;
    auto& multishot = w.AddAbility<MultishotBuff>("multishot");
    w.Frames(1);
    w.Take(multishot, 1);
    GlobalVar::sizeAbilityModifBuff = 20.0f;
    // Writing the variable alone does not notify the ability; the event does, and the scale
    // becomes 1 + 20 / 100 = 1.2.
    GlobalEventManager::SizeAbilityModifBuff();
    multishot.arrows.ForEach([](ArrowBullet& a) {
        EXPECT_NEAR(a.transform().LocalScale().x, 1.2f, 1e-6f);
        EXPECT_NEAR(a.transform().LocalScale().z, 1.2f, 1e-6f);
    });
}

TEST(Multishot, ArrowsInFlightLeavePlayWhenTheBattleEnds) {
    ActiveWorld w;
    auto& multishot = w.AddAbility<MultishotBuff>("multishot");
    w.AddEnemy({5.0f, 0.0f, 0.0f});
    w.Frames(2);
    w.Take(multishot, 4);
    // At about 10 units a second the arrows are still well short of the enemy at 5, so the log has
    // to stay empty.
    w.Frames(5);
    ASSERT_EQ(Flying(multishot), 12);
    GlobalEventManager::LevelComplete();
    EXPECT_EQ(Flying(multishot), 0);
    // Four seconds exceed the level 4 cooldown of 2.1 s, so another ring would fall due if the
    // ability still ran.
    w.Frames(200);
    EXPECT_EQ(Flying(multishot), 0) << "no ring after the end";
    EXPECT_TRUE(w.log.hits.empty());
}

}  // namespace
}  // namespace gw
