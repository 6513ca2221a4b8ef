/*
 * Covers the fan of sight rays that finds enemies, the choice of one hit from it, and what the
 * character still does after death. Most tests place walls or enemy spheres at known headings,
 * call Raycasting and compare the returned hit with the records kept in hitPoints. Headings are in
 * degrees, with 0 along +x and 90 along +z, and rays fly at height 1.1 whatever height the given
 * origin has. Each call replaces the records of the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/PlayerData.h"
#include "scenes/Layers.h"

namespace gw {

// Forwards to the static choice function so it can run on hand-made distances without a scene. It
// stays outside the unnamed namespace, where it would be a separate type in every source file.
struct PlayerTestAccess {
    static int32_t ReturnClosePoint(const std::vector<RaycastHitPoint>& list) {
        return Player::ReturnClosePoint(list);
    }
};

namespace {

// Four solid walls 5 units around the origin on the enemy layer: every horizontal ray
// from the centre hits one, so each ray of a fan leaves one record with its heading.
void BuildWalls(Runtime& runtime) {
    // The walls reach from y = -1 to 3, so they cover the ray height of 1.1. Their length of 12
    // closes the corners, which lie about 7 units out and so within the 10-unit rays.
    const struct {
        Vec3 at;
        Vec3 size;
    } walls[] = {{{5, 1, 0}, {0.2f, 4, 12}},
                 {{-5, 1, 0}, {0.2f, 4, 12}},
                 {{0, 1, 5}, {12, 4, 0.2f}},
                 {{0, 1, -5}, {12, 4, 0.2f}}};
    for (const auto& w : walls) {
        GameObject& wall = runtime.CreateObject("Wall");
        wall.SetLayer(layers::Enemy);
        wall.transform().SetPosition(w.at);
        wall.AddComponent<BoxCollider>(w.size);
    }
}

// Turns only the rotator, since the fan takes its facing from there; the root stays unrotated, so
// the local rotation is also the world one.
void Face(playertest::Character& c, float heading) {
    c.rotator->transform().SetLocalRotation(LookRotation(GlobalVar::GetVectorFromAngle(heading)));
}

// The start lies half the 345-degree spread below the facing, with 360 added if that is negative.
// Steps are 345 / 24 = 14.375 degrees downwards.
TEST(PlayerSightFan, TwentyFiveRaysUseTwentyFourHeadingsFromTheWrappedStart) {
    playertest::World world;
    playertest::Character c = playertest::MakeCharacter(world.runtime);
    BuildWalls(world.runtime);
    world.Step();
    for (float facing : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(facing);
        Face(c, facing);
        Vec3 hit;
        ASSERT_TRUE(c.player->Raycasting(10.0f, 345.0f, 24, false, vec3::zero, hit));
        ASSERT_EQ(c.player->hitPoints.size(), 25u) << "every ray should meet a wall";
        float expected = facing - 172.5f < 0.0f ? facing - 172.5f + 360.0f : facing - 172.5f;
        for (size_t i = 0; i < 25; ++i) {
            const RaycastHitPoint& p = c.player->hitPoints[i];
            EXPECT_NEAR(p.angle, expected, 1e-3f) << "ray " << i;
            // The recorded heading is the one the ray flew along.
            const float flown = GlobalVar::GetAngleFromVectorFloat(p.hitPoint - Vec3{0, 1.1f, 0});
            // Recorded angles may run below 0 while the measured one is wrapped, so the cosine of
            // the difference is compared, which ignores whole turns.
            EXPECT_NEAR(std::cos((flown - p.angle) * kDegToRad), 1.0f, 1e-4f) << "ray " << i;
            EXPECT_NEAR(p.hitPoint.y, 1.1f, 1e-4f);
            // Rays 0 and 1 share the first heading, so the expected value starts to fall only
            // after ray 1. Ray 24 is thus 23 steps from the start: 187.5 - 330.625 = -143.125.
            if (i > 0) {
                expected -= 14.375f;
            }
        }
    }
    // Facing +x: the first ray at 187.5 after the wrap, the last at -143.125, unwrapped.
    Face(c, 0.0f);
    Vec3 hit;
    c.player->Raycasting(10.0f, 345.0f, 24, false, vec3::zero, hit);
    EXPECT_NEAR(c.player->hitPoints.front().angle, 187.5f, 1e-3f);
    EXPECT_NEAR(c.player->hitPoints.back().angle, -143.125f, 1e-3f);
}

TEST(PlayerSightFan, TheSectorBehindTheFirstHeadingHasNoRay) {
    playertest::World world;
    playertest::Character c = playertest::MakeCharacter(world.runtime);
    Face(c, 0.0f);  // the gap lies between the headings 187.5 and 216.875
    // The gap is 29.375 degrees wide. At 3 units a sphere of radius 0.3 covers about 5.7 degrees
    // to either side of 202, so it touches neither edge ray.
    GameObject& enemy = playertest::MakeEnemyBody(
        world.runtime, 3.0f * GlobalVar::GetVectorFromAngle(202.0f) + Vec3{0, 1.1f, 0});
    world.Step();
    // The nines show that a miss writes zero to all three outputs and does not leave the caller's
    // old values.
    Vec3 hit{9, 9, 9}, end{9, 9, 9}, dir{9, 9, 9};
    EXPECT_FALSE(c.player->Raycasting(6.0f, 345.0f, 24, true, vec3::zero, hit, end, dir));
    EXPECT_EQ(hit, vec3::zero);
    EXPECT_EQ(end, vec3::zero);
    EXPECT_EQ(dir, vec3::zero);
    EXPECT_TRUE(c.player->hitPoints.empty());

    // On the first heading the enemy is met by rays 0 and 1.
    enemy.transform().SetPosition(3.0f * GlobalVar::GetVectorFromAngle(187.5f) + Vec3{0, 1.1f, 0});
    world.Step();
    ASSERT_TRUE(c.player->Raycasting(6.0f, 345.0f, 24, false, vec3::zero, hit));
    // The next heading is 14.375 degrees away, far outside the sphere's 5.7, so only the doubled
    // first heading can hit.
    ASSERT_EQ(c.player->hitPoints.size(), 2u);
    EXPECT_FLOAT_EQ(c.player->hitPoints[0].angle, c.player->hitPoints[1].angle);
}

TEST(PlayerSightFan, ZeroRaysCastOneAndNegativeCastNone) {
    playertest::World world;
    playertest::Character c = playertest::MakeCharacter(world.runtime);
    BuildWalls(world.runtime);
    Face(c, 90.0f);
    world.Step();
    Vec3 hit;
    // A count of n casts n + 1 rays, so 0 casts one at the start heading, 90 - 50 = 40, without
    // dividing by the count. A count of -1 casts none and must still clear the record left by this
    // call.
    ASSERT_TRUE(c.player->Raycasting(10.0f, 100.0f, 0, false, vec3::zero, hit));
    ASSERT_EQ(c.player->hitPoints.size(), 1u);
    EXPECT_NEAR(c.player->hitPoints[0].angle, 40.0f, 1e-4f);
    EXPECT_FALSE(c.player->Raycasting(10.0f, 100.0f, -1, false, vec3::zero, hit));
    EXPECT_TRUE(c.player->hitPoints.empty());
}

// Distances are squared, so the limit is 99² = 9801. A tie keeps the earlier index, and when
// nothing lies nearer than the limit, as with 9801 and 10000, the answer falls back to index 0.
TEST(PlayerSightFan, NearestHitCountsOnlyWithin99Units) {
    const struct {
        std::vector<float> squared;
        int32_t chosen;
    } cases[] = {
        {{25, 9, 16}, 1},     {{9, 9}, 0},          {{9801, 10000}, 0},
        {{10000, 50, 40}, 2}, {{9800.5f, 9801}, 0}, {{12000, 9000}, 1},
    };
    for (const auto& k : cases) {
        std::vector<RaycastHitPoint> hits;
        for (float d : k.squared) {
            hits.emplace_back(vec3::zero, 0.0f, d);
        }
        EXPECT_EQ(PlayerTestAccess::ReturnClosePoint(hits), k.chosen)
            << "first distance " << k.squared.front();
    }
}

TEST(PlayerSightFan, NearestAndRandomChoiceAndTheEndPoint) {
    playertest::World world;
    playertest::Character c = playertest::MakeCharacter(world.runtime);
    Face(c, 90.0f);
    // On the ray headings 90 - 172.5 - 14.375 k: k = 10 at 4 units, k = 3 at 2 units and
    // k = 16 at 3 units.
    const auto rayHeading = [](int k) { return 90.0f - 172.5f - 14.375f * static_cast<float>(k); };
    // Heading 3 is 90 - 172.5 - 43.125 = -125.625; adding 360 gives 234.375, the wrapped form
    // GetAngleFromVectorFloat returns.
    const float near = rayHeading(3) + 360.0f;
    for (const auto& [k, distance] :
         {std::pair{10, 4.0f}, std::pair{3, 2.0f}, std::pair{16, 3.0f}}) {
        playertest::MakeEnemyBody(
            world.runtime,
            distance * GlobalVar::GetVectorFromAngle(rayHeading(k)) + Vec3{0, 1.1f, 0});
    }
    world.Step();

    Vec3 hit;
    ASSERT_TRUE(c.player->Raycasting(6.0f, 345.0f, 24, false, {0, 7, 0}, hit));
    // The hit lies on the sphere's surface, so the distance is 2.0 - 0.3 = 1.7. The origin's
    // height of 7 is replaced by 1.1.
    EXPECT_NEAR(Length(hit - Vec3{0, 1.1f, 0}), 2.0f - 0.3f, 0.02f);
    EXPECT_NEAR(GlobalVar::GetAngleFromVectorFloat(hit - Vec3{0, 1.1f, 0}), near, 0.01f);

    // The random pick is the game generator's next draw over the hit count.
    const size_t count = c.player->hitPoints.size();
    ASSERT_GE(count, 3u);
    for (int round = 0; round < 5; ++round) {
        GlobalVar::SetSeed(100 + round);
        GlobalVar::Init();
        const int32_t expected = GlobalVar::Random(0, static_cast<int32_t>(count));
        // The second Init rewinds the generator to the seed, so Raycasting makes the same first
        // draw as the line above. Any other draw taken before the pick would break the match.
        GlobalVar::Init();
        Vec3 end, dir;
        ASSERT_TRUE(c.player->Raycasting(6.0f, 345.0f, 24, true, {0, 7, 0}, hit, end, dir));
        EXPECT_EQ(c.player->randomHitPointsNumber, expected);
        const RaycastHitPoint& chosen = c.player->hitPoints[static_cast<size_t>(expected)];
        EXPECT_EQ(hit, chosen.hitPoint);
        const Vec3 heading = GlobalVar::GetVectorFromAngle(chosen.angle);
        EXPECT_NEAR(Length(dir - heading), 0.0f, 1e-6f);
        // The end point lies at the full range of 6 along the chosen heading, beyond the enemy,
        // not at the hit.
        EXPECT_NEAR(Length(end - (Vec3{0, 1.1f, 0} + heading * 6.0f)), 0.0f, 1e-5f);
    }
    const Vec3 p = c.player->RaycastingFromAngle({2, 5, 3}, 90.0f, 4.0f);
    EXPECT_NEAR(Length(p - Vec3{2, 1.1f, 7}), 0.0f, 1e-5f);
}

TEST(PlayerHub, AfterTheDeathOnlyTheDebugKeyAndTheFansStillWork) {
    playertest::World world;
    playertest::Character c = playertest::MakeCharacter(world.runtime);
    ScriptedInput input;
    input.SetAxes({1, 0});
    world.Step(10);
    const Vec3 before = c.player->CurrentPosition();
    // Ten steps of 0.08 could cover 0.8 at most; the bound of 0.5 leaves room for the start-up
    // frame.
    EXPECT_GT(before.x, 0.5f) << "the character should run along +x";

    int deaths = 0;
    GlobalEventManager::OnPlayerDead.Subscribe(*c.root, [&deaths] { ++deaths; });
    c.data->TakeDamage(100000);
    EXPECT_TRUE(GlobalVar::playerDead);
    EXPECT_EQ(deaths, 1);
    world.Step(10);
    EXPECT_EQ(c.player->CurrentPosition(), before) << "the position is kept from the death on";
    // The tolerance lets through one last step of 0.08 but not the 0.8 that ten steps with the
    // stick still held would cover.
    EXPECT_NEAR(c.root->transform().Position().x, before.x, 0.1f) << "the stick no longer moves it";

    input.TapKey(Key::T);
    world.Step();
    EXPECT_EQ(GlobalVar::playerLevel, 2) << "the debug key still grants a level";

    // The character has turned towards +x, so an enemy two units along +z stands to its side,
    // within range 4 and clear of the gap behind it.
    playertest::MakeEnemyBody(world.runtime, before + Vec3{0, 1.1f, 2.0f});
    world.Step();
    Vec3 hit;
    EXPECT_TRUE(c.player->Raycasting(4.0f, 345.0f, 24, false, c.player->CurrentPosition(), hit));
}

}  // namespace
}  // namespace gw
