/*
 * Checks the laser beam: who it hurts, its size, how its drawn line swells and fades, how targets
 * are picked, and what happens at the end of the battle. Two parts are watched separately: the box
 * that deals the damage, gone after 0.1 s, and the line, which stays visible longer and has two
 * points while drawn and none when cleared. Enemies are placed on a ray of the character's sight
 * fan, so that the beam aimed at one runs straight through the others in the row.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "abilities/LaserBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/abilities/ActiveTestSupport.h"

namespace gw {
namespace {

using abilitytest::ActiveWorld;

// The character faces +z; one of its fan's rays runs along heading 4.375 degrees, and no
// other ray passes within an enemy's radius of a point on it 2 or more units out.
constexpr float kRayHeading = 4.375f;

// Measured from the origin, where the character stands throughout these tests.
Vec3 OnRay(float distance) {
    return GlobalVar::GetVectorFromAngle(kRayHeading) * distance;
}

TEST(Laser, EachLevelHurtsEveryEnemyAlongTheBeamOnceAndNothingPastItsLength) {
    const struct {
        int level;
        int damage;
        float cooldown;  // of a base 2 s
    } cases[] = {{1, 45, 2.0f}, {2, 90, 1.8f}, {3, 135, 1.6f}, {4, 180, 1.4f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        ActiveWorld w;
        auto& laser = w.AddAbility<LaserBuff>("laser");
        std::vector<const Enemy*> row;
        for (const float d : {2.0f, 3.5f, 5.0f}) {
            row.push_back(&w.AddEnemy(OnRay(d)));
        }
        // On the same ray as the row but 1.5 past the beam's end, so length alone spares it.
        const auto& far = w.AddEnemy(OnRay(7.5f));
        w.Frames(2);
        w.Take(laser, k.level);
        EXPECT_NEAR(laser.CurCooldown(), k.cooldown, 1e-5f);
        w.Frames(1);
        ASSERT_TRUE(laser.laser.Get()->gameObject().ActiveSelf()) << "the beam fired";
        // With the frame above this makes 0.42 s, well short of the shortest cooldown of 1.4 s, so
        // all hits come from one beam.
        w.Frames(20);
        for (const Enemy* enemy : row) {
            EXPECT_EQ(w.log.CountOn(*enemy), 1) << "every enemy in the beam, once";
        }
        EXPECT_EQ(w.log.CountOn(far), 0) << "beyond the beam's length of 6";
        for (const auto& hit : w.log.hits) {
            EXPECT_EQ(hit.damage, k.damage);
        }
        EXPECT_FALSE(laser.laser.Get()->gameObject().ActiveSelf()) << "the box lasts 0.1 s";
    }
}

TEST(Laser, TheBeamRunsAlongTheRayAndItsLineSwellsAndFades) {
    for (const float size : {0.0f, 100.0f}) {
        SCOPED_TRACE(size);
        ActiveWorld w;
        // Set before the ability is added, and no event is raised afterwards, so the width has to
        // be picked up from the variable itself.
        GlobalVar::sizeAbilityModifBuff = size;
        auto& laser = w.AddAbility<LaserBuff>("laser");
        w.AddEnemy(OnRay(3.0f));
        w.Frames(2);
        w.Take(laser, 1);
        w.Frames(1);
        const float width = size > 0.0f ? 0.6f : 0.3f;
        const BoxCollider& box = *laser.laser.Get()->boxCollider.Get();
        EXPECT_NEAR(box.Size().x, width, 1e-5f) << "the size modifier widens the box";
        EXPECT_NEAR(box.Size().y, 0.3f, 1e-5f) << "but not its height";
        EXPECT_NEAR(box.Size().z, 6.0f, 1e-5f);
        const LineRenderer& line = *laser.line.Get();
        ASSERT_EQ(line.PositionCount(), 2);
        const Vec3 end = line.GetPosition(1);
        EXPECT_NEAR(Distance(end, OnRay(6.0f) + Vec3(0.0f, GlobalVar::RaycastYPosition, 0.0f)),
                    0.0f, 1e-4f)
            << "the full length along the ray, not at the enemy";
        float widest = 0.0f;
        int frames = 0;
        // The limit of 100 frames ends the loop if the line never clears.
        while (line.PositionCount() == 2 && frames < 100) {
            widest = std::max(widest, line.startWidth);
            w.Frames(1);
            ++frames;
        }
        EXPECT_GE(widest, width);
        // One frame of swelling adds up to 3 x 0.02 = 0.06, so the base width of 0.3 may peak just
        // under 0.36.
        EXPECT_LT(widest, width + 3.0f * 0.02f + 1e-4f);
        // Swelling at 3 a second and fading at 1, from the last frame's overshoot of the
        // width: 0.1 s and 0.3 s (and a few frames) for the base width.
        const float least = (width / 3.0f + width) / 0.02f;
        // For the base width this is (0.1 + 0.3) / 0.02 = 20 frames, for the doubled one 40. Even
        // 46 frames end before the level 1 cooldown of 2 s, or 100 frames, brings another beam.
        EXPECT_GE(static_cast<float>(frames), least);
        EXPECT_LE(static_cast<float>(frames), least + 6.0f);
    }
}

TEST(Laser, WithNobodyInReachItDoesNothing) {
    ActiveWorld w;
    auto& laser = w.AddAbility<LaserBuff>("laser");
    w.AddEnemy(OnRay(7.0f));
    w.Frames(2);
    w.Take(laser, 4);
    // 3 s cover the first activation and two more cooldowns of 1.4 s.
    w.Frames(150);
    EXPECT_FALSE(laser.laser.Get()->gameObject().ActiveSelf());
    EXPECT_EQ(laser.line.Get()->PositionCount(), 0);
    EXPECT_TRUE(w.log.hits.empty());
}

TEST(Laser, BeamsPickTheirTargetsAtRandomAndANewBeamTakesTheLineOver) {
    ActiveWorld w;
    auto& laser = w.AddAbility<LaserBuff>("laser");
    for (const float heading : {4.375f, 90.0f + 4.375f, 180.0f + 4.375f + 14.375f * 4}) {
        w.AddEnemy(GlobalVar::GetVectorFromAngle(heading) * 3.0f);
    }
    laser.cooldown = 0.1f;  // a beam every few frames, far faster than its line fades
    w.Frames(2);
    w.Take(laser, 1);
    std::set<std::pair<int, int>> ends;
    const LineRenderer& line = *laser.line.Get();
    for (int frame = 0; frame < 150; ++frame) {
        w.Frames(1);
        ASSERT_EQ(line.PositionCount(), 2)
            << "an earlier beam's fading never clears the newer one, frame " << frame;
        ASSERT_LE(line.startWidth, laser.curLaserWidth + 3.0f * 0.02f + 1e-4f);
        const Vec3 end = line.GetPosition(1);
        // Rounding to whole units keeps tiny differences between beams in the same direction from
        // counting as separate ends. With roughly thirty beams in 3 s, one direction throughout is
        // very unlikely by chance.
        ends.insert({static_cast<int>(std::lround(end.x)), static_cast<int>(std::lround(end.z))});
    }
    EXPECT_GE(ends.size(), 2u) << "successive beams go different ways";
}

TEST(Laser, TheEndOfTheBattleClearsTheBeam) {
    ActiveWorld w;
    auto& laser = w.AddAbility<LaserBuff>("laser");
    w.AddEnemy(OnRay(3.0f));
    w.Frames(2);
    w.Take(laser, 2);
    w.Frames(1);
    ASSERT_TRUE(laser.laser.Get()->gameObject().ActiveSelf());
    GlobalEventManager::PlayerDead();
    EXPECT_FALSE(laser.laser.Get()->gameObject().ActiveSelf());
    EXPECT_EQ(laser.line.Get()->PositionCount(), 0);
    // 4 s are more than two cooldowns of 1.8 s, so a later beam would be noticed.
    w.Frames(200);
    EXPECT_TRUE(w.log.hits.empty()) << "the box left before any step reported the enemy";
    EXPECT_EQ(laser.line.Get()->PositionCount(), 0);
}

}  // namespace
}  // namespace gw
