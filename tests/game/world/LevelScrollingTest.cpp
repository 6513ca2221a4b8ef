/*
 * Checks how the endless floor moves its nine tiles under a walking hub. A test places the hub,
 * steps one frame, then reads the floor's shift counters and the tile positions. At most one line
 * of tiles moves per axis in a frame, so the number of StandAt calls matters as much as the
 * distance walked.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/player/PlayerTestSupport.h"
#include "player/Player.h"
#include "world/LevelScrolling.h"

namespace gw {
namespace {

// A floor of nine bare tiles laid out as the index tables say, and a hub whose current
// position the test sets directly.
struct Floor {
    explicit Floor(Runtime& runtime) {
        Runtime::BuildScope scope(runtime);
        player = &runtime.CreateObject("Player").AddComponent<Player>();
        scrolling = &runtime.CreateObject("Floor").AddComponent<LevelScrolling>();
        for (int i = 0; i < 9; ++i) {
            GameObject& tile = runtime.CreateObject("Tile");
            // Index i is column i % 3 from left to right and row i / 3 from far to near: tile 0 is
            // at (-25, 0.5, 25), tile 5 at (25, 0.5, 0). The height of 0.5 lets the tests see that
            // a shift keeps y.
            start[static_cast<size_t>(i)] = {static_cast<float>(i % 3 - 1) * 25.0f, 0.5f,
                                             static_cast<float>(1 - i / 3) * 25.0f};
            tile.transform().SetPosition(start[static_cast<size_t>(i)]);
            scrolling->platgorms[static_cast<size_t>(i)] = tile;
        }
        carried = &runtime.CreateObject("Carried");
        scrolling->movingWithPlayer = *carried;
    }
    Vec3 Tile(int i) const {
        return scrolling->platgorms[static_cast<size_t>(i)]->transform().Position();
    }

    Player* player;
    LevelScrolling* scrolling;
    GameObject* carried;
    std::array<Vec3, 9> start;
};

// Freezes the hub's position where the test puts it: the hub takes it from its object
// each frame, so the object is moved.
void StandAt(Floor& f, playertest::World& world, Vec3 p) {
    f.player->transform().SetPosition(p);
    world.Step();
}

// After m shifts along an axis the hub may stand from 25 * (m - 1) to 25 * (m + 1) without
// another. One shift right makes that 0 to 50, so returning to 0.5 changes nothing, which prevents
// flicker at a border. verticalModif counts shifts along x and horizontalModif along z; the last
// indexes wrap within 0 to 2, so a first shift left gives 2. At 101, three frames give three
// shifts, though a fourth would still be due.
TEST(LevelScrolling, ShiftsFollowTheTwoTileBand) {
    const struct {
        const char* name;
        std::vector<Vec3> walk;
        int verticalModif, horizontalModif, lastIndexV, lastIndexH;
    } cases[] = {
        {"exactly 25 shifts nothing", {{25, 0, 0}}, 0, 0, 0, 0},
        {"just above 25 shifts right once", {{25.01f, 0, 0}}, 1, 0, 1, 0},
        {"back to 0.5 after a shift stays inside the band",
         {{25.01f, 0, 0}, {0.5f, 0, 0}},
         1,
         0,
         1,
         0},
        {"three shifts right", {{26, 0, 0}, {51, 0, 0}, {76, 0, 0}}, 3, 0, 0, 0},
        {"first shift left", {{-25.5f, 0, 0}}, -1, 0, 2, 0},
        {"first shift down", {{0, 0, -25.5f}}, 0, -1, 0, 2},
        {"first shift up", {{0, 0, 26}}, 0, 1, 0, 1},
        {"a diagonal shifts both axes", {{26, 0, -26}}, 1, -1, 1, 2},
        {"a long jump catches up one tile a frame",
         {{101, 0, 0}, {101, 0, 0}, {101, 0, 0}},
         3,
         0,
         0,
         0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        playertest::World world;
        Floor f(world.runtime);
        for (Vec3 p : k.walk) {
            StandAt(f, world, p);
        }
        EXPECT_EQ(f.scrolling->verticalModif, k.verticalModif);
        EXPECT_EQ(f.scrolling->horizontalModif, k.horizontalModif);
        EXPECT_EQ(f.scrolling->lastIndexV, k.lastIndexV);
        EXPECT_EQ(f.scrolling->lastIndexH, k.lastIndexH);
        // The carried object follows the hub exactly, also in frames without a shift.
        EXPECT_EQ(f.carried->transform().Position(), k.walk.back());
    }
}

// A line jumps three tiles, 3 * 25 = 75, to the far side of the other two. Multiples of 25 are
// exact in float, so positions are compared for equality.
TEST(LevelScrolling, LinesJumpSeventyFiveUnitsAndKeepTheirOtherCoordinates) {
    {
        playertest::World world;
        Floor f(world.runtime);
        StandAt(f, world, {25.01f, 0, 0});
        for (int i : {0, 3, 6}) {
            EXPECT_EQ(f.Tile(i), (f.start[static_cast<size_t>(i)] + Vec3{75, 0, 0}))
                << "tile " << i;
        }
        // These two steps move the middle and right columns, completing the turn the first step
        // began.
        StandAt(f, world, {51, 0, 0});
        StandAt(f, world, {76, 0, 0});
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(f.Tile(i), (f.start[static_cast<size_t>(i)] + Vec3{75, 0, 0}))
                << "after three shifts the layout is the start's, 75 to the right: tile " << i;
        }
    }
    {
        playertest::World world;
        Floor f(world.runtime);
        StandAt(f, world, {-25.5f, 0, 0});
        for (int i : {2, 5, 8}) {
            // The right column goes from 25 to 25 - 75 = -50, while the middle column stays put.
            EXPECT_EQ(f.Tile(i).x, -50.0f) << "tile " << i;
            EXPECT_EQ(f.Tile(i).y, 0.5f);
        }
        EXPECT_EQ(f.Tile(1), f.start[1]);
    }
    {
        playertest::World world;
        Floor f(world.runtime);
        StandAt(f, world, {0, 0, -25.5f});
        for (int i : {0, 1, 2}) {
            // Walking down takes the far row, at z = 25, to -50 and leaves x alone.
            EXPECT_EQ(f.Tile(i).z, -50.0f) << "tile " << i;
            EXPECT_EQ(f.Tile(i).x, f.start[static_cast<size_t>(i)].x);
        }
    }
}

}  // namespace
}  // namespace gw
