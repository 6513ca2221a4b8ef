// The crowd grid on its own: a crowd pressing on a pusher forms a ring and keeps apart,
// a packed crowd comes apart, every run of the same calls gives the same crowd.
#include "platform/physics/CrowdGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace gw {
namespace {

// Drives the crowd grid directly with plain bodies and pushers, without a physics world. A round
// clears the grid, adds the bodies and pushers, steps once and copies the results out by index, so
// the caller's own bodies carry the crowd from step to step and index i must mean the i-th body
// added. Most rounds set velocities afresh before adding, so leftovers of the last push don't
// steer the next step. Random starts and headings come from fixed seeds, which makes a failing run
// repeatable.
constexpr float kDt = 0.02f;
constexpr float kRadius = 0.35f;  // a crowd enemy
// Added to kRadius this gives 0.75, the distance at which an enemy touches the character; two
// enemies touch at 0.70.
constexpr float kPusherRadius = 0.4f;

// Velocity, group, mask, owner and inverse mass keep their defaults; a test that depends on one
// sets it afterwards.
CrowdBody Enemy(float x, float z) {
    CrowdBody body;
    body.x = x;
    body.z = z;
    body.radius = kRadius;
    body.bottom = 0.0f;
    body.top = 1.8f;
    return body;
}

CrowdPusher Character(float x, float z) {
    CrowdPusher pusher;
    pusher.x = x;
    pusher.z = z;
    pusher.radius = kPusherRadius;
    pusher.bottom = 0.0f;
    pusher.top = 1.8f;
    return pusher;
}

// Measured on the floor plane only, so two bodies at different heights over one spot count as 0
// apart.
float Distance(const CrowdBody& a, const CrowdBody& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Enemies that chase a character standing at the origin at 2 units a second and stop
// within 0.9 of it, spread over a disc around it at the start.
class Chase {
  public:
    // The spread grows with the square root of the count, so the disc's area keeps pace with the
    // crowd: 400 enemies give 3 + 20 * 0.6 = 15, hence radii from 1.2 to 16.2. Nobody starts
    // inside the character, but enemies may start inside each other.
    explicit Chase(int count, uint32_t seed = 1) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float spread = 3.0f + std::sqrt(static_cast<float>(count)) * 0.6f;
        for (int i = 0; i < count; ++i) {
            const float angle = unit(rng) * 6.2831853f;
            const float r = 1.2f + unit(rng) * spread;
            bodies.push_back(Enemy(r * std::cos(angle), r * std::sin(angle)));
        }
        grid.Reserve(bodies.size(), 1);
    }

    void Step() {
        grid.Clear();
        for (CrowdBody& body : bodies) {
            const float d = std::hypot(body.x, body.z);
            // A factor for the position, not a speed in itself: at (3, 4) d is 5, the factor 0.4
            // and the velocity (-1.2, -1.6), which is 2 long. The stop distance also keeps d = 0
            // out of the division.
            const float speed = d > 0.9f ? 2.0f / d : 0.0f;
            body.vx = -body.x * speed;
            body.vz = -body.z * speed;
            grid.AddBody(body);
        }
        grid.AddPusher(Character(0.0f, 0.0f));
        grid.Step(kDt);
        // Copying back by index works because the bodies were added in vector order.
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i] = grid.Body(i);
        }
    }

    // Compares each pair once, which is 1,124,250 distances for 1500 bodies, so it is costly to
    // call on every step. With fewer than two bodies the result stays at 1e9.
    float NearestPair() const {
        float nearest = 1e9f;
        for (size_t i = 0; i < bodies.size(); ++i) {
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                nearest = std::min(nearest, Distance(bodies[i], bodies[j]));
            }
        }
        return nearest;
    }

    std::vector<CrowdBody> bodies;
    CrowdGrid grid;
};

struct CrowdCase {
    int count;
    int steps;
    int ring;  // enemies at least that end at striking distance of the character
};

class CrowdSizes : public testing::TestWithParam<CrowdCase> {};

TEST_P(CrowdSizes, ACrowdPressingOnTheCharacterRingsItAndKeepsApart) {
    const CrowdCase c = GetParam();
    Chase chase(c.count);
    float nearestLate = 1e9f;
    for (int step = 0; step < c.steps; ++step) {
        chase.Step();
        for (const CrowdBody& body : chase.bodies) {
            // Checked after every step, not just at the end: the enemies start at 1.2 or further
            // out, so there is no overlap with the character to work off first.
            ASSERT_GE(std::hypot(body.x, body.z), kRadius + kPusherRadius - 1e-4f)
                << "an enemy inside the character after step " << step;
        }
        // Spacing counts in the last three steps only, since the random start may put enemies into
        // each other and they need time to part.
        if (step >= c.steps - 3) {
            nearestLate = std::min(nearestLate, chase.NearestPair());
        }
    }
    // Capsules touch at 0.70; the crowd may give a little under its own press, never more.
    EXPECT_GT(nearestLate, 0.63f) << c.count << " enemies";
    int touching = 0;
    for (const CrowdBody& body : chase.bodies) {
        // An enemy drives on while it is further than 0.9 away and covers 0.04 a step, so 0.95
        // leaves a small margin for those held just outside.
        touching += std::hypot(body.x, body.z) < 0.95f ? 1 : 0;  // they stop within 0.9
    }
    EXPECT_GE(touching, c.ring) << "the ring round the character, " << c.count << " enemies";
    EXPECT_EQ(chase.grid.Stats().dropped, 0);
}

// With 2 enemies both must arrive: they start at most 1.2 + 3 + 0.85 = 5.05 out, and 200 steps of
// 0.04 cover 8 units.
INSTANTIATE_TEST_SUITE_P(CrowdGrid, CrowdSizes,
                         testing::Values(CrowdCase{2, 200, 2}, CrowdCase{12, 250, 5},
                                         CrowdCase{200, 400, 6}, CrowdCase{1500, 600, 6}),
                         [](const testing::TestParamInfo<CrowdCase>& param) {
                             // The count alone forms the name, so two cases with the same count
                             // would clash: names within a suite must be unique.
                             return std::to_string(param.param.count) + "Enemies";
                         });

// Rows of enemies side by side, `spacing` apart, on a triangular grid.
std::vector<CrowdBody> Packed(int side, float spacing) {
    std::vector<CrowdBody> bodies;
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            // Odd rows shift by half a spacing and rows lie 0.866 of a spacing apart, so
            // neighbours in adjacent rows are one full spacing apart too: at 0.6 the offsets are
            // 0.3 and 0.52, which is 0.6 again.
            bodies.push_back(Enemy((static_cast<float>(col) + 0.5f * (row % 2)) * spacing,
                                   static_cast<float>(row) * spacing * 0.8660254f));
        }
    }
    return bodies;
}

// Reads the grid itself, so it has to run after Step and before the next Clear.
float NearestOf(const CrowdGrid& grid) {
    float nearest = 1e9f;
    for (size_t i = 0; i < grid.BodyCount(); ++i) {
        for (size_t j = i + 1; j < grid.BodyCount(); ++j) {
            nearest = std::min(nearest, Distance(grid.Body(i), grid.Body(j)));
        }
    }
    return nearest;
}

TEST(CrowdGrid, ACrowdShoulderToShoulderStaysApartAfterEachStep) {
    for (const int side : {3, 10, 40}) {
        // Every enemy touching its six neighbours sets off in a direction of its own.
        std::vector<CrowdBody> bodies = Packed(side, 2.0f * kRadius);
        std::mt19937 rng(static_cast<uint32_t>(side));
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        CrowdGrid grid;
        grid.Reserve(bodies.size(), 0);
        for (int step = 0; step < 5; ++step) {
            grid.Clear();
            for (CrowdBody& body : bodies) {
                // A new heading each step sets neighbours against each other again, starting from
                // wherever the last step left them.
                const float heading = unit(rng) * 6.2831853f;
                body.vx = 2.0f * std::cos(heading);
                body.vz = 2.0f * std::sin(heading);
                grid.AddBody(body);
            }
            grid.Step(kDt);
            // Two touching neighbours that head straight at each other would close by 0.08 in one
            // step, from 0.70 to 0.62, if the grid did not hold them apart.
            EXPECT_GE(NearestOf(grid), 0.68f) << side << "x" << side << ", step " << step;
            for (size_t i = 0; i < bodies.size(); ++i) {
                bodies[i] = grid.Body(i);
            }
        }
    }
}

TEST(CrowdGrid, APackedCrowdComesApartWithinAFewSteps) {
    for (const int side : {3, 10, 30}) {
        // Every neighbour pair starts 0.1 into each other.
        std::vector<CrowdBody> bodies = Packed(side, 0.6f);
        CrowdGrid grid;
        grid.Reserve(bodies.size(), 0);
        float nearest = 0.0f;
        int steps = 0;
        // Starting nearest at 0 forces at least one step. The loop ends at the first step that
        // reaches 0.69, or after 100, where the check below fails.
        for (; steps < 100 && nearest < 0.69f; ++steps) {
            grid.Clear();
            for (CrowdBody& body : bodies) {
                body.vx = body.vz = 0.0f;  // what the push left carries no further
                grid.AddBody(body);
            }
            grid.Step(kDt);
            nearest = NearestOf(grid);
            for (size_t i = 0; i < bodies.size(); ++i) {
                bodies[i] = grid.Body(i);
            }
        }
        EXPECT_GE(nearest, 0.69f) << side << "x" << side << " after " << steps << " steps";
    }
}

TEST(CrowdGrid, TheSameCallsGiveTheSameCrowdWhateverRoomWasReserved) {
    Chase first(400, 7);
    Chase second(400, 7);
    second.grid = CrowdGrid();  // nothing reserved: it grows on the first step
    for (int step = 0; step < 120; ++step) {
        first.Step();
        second.Step();
    }
    for (size_t i = 0; i < first.bodies.size(); ++i) {
        // Compared exactly, without a tolerance, so even a rounding difference from summing pushes
        // in another order would show.
        ASSERT_EQ(first.bodies[i].x, second.bodies[i].x) << "body " << i;
        ASSERT_EQ(first.bodies[i].z, second.bodies[i].z) << "body " << i;
        ASSERT_EQ(first.bodies[i].vx, second.bodies[i].vx) << "body " << i;
    }
    // A different seed must end differently; otherwise the equality above could hold merely
    // because every crowd ends up the same.
    Chase other(400, 8);
    for (int step = 0; step < 120; ++step) {
        other.Step();
    }
    EXPECT_NE(first.bodies[0].x, other.bodies[0].x) << "another crowd settles elsewhere";
}

TEST(CrowdGrid, APushStopsWhatRanIntoItAndAddsNoSpeed) {
    CrowdGrid grid;
    grid.Reserve(4, 1);
    CrowdBody free = Enemy(-5.0f, 0.0f);
    free.vx = 1.5f;
    CrowdBody blocked = Enemy(0.0f, 0.0f);
    blocked.vx = 2.0f;  // into a wall 0.4 ahead of its surface
    CrowdPusher wall;
    wall.shape = CrowdPusher::Shape::Box;
    // The near face lies at 1.0 - 0.25 = 0.75. The blocked body's surface starts at 0.35 and gets
    // there after 10 of the 20 steps, then presses on it for the rest.
    wall.x = 1.0f;
    wall.halfX = 0.25f;
    wall.halfZ = 3.0f;
    wall.top = 4.0f;
    for (int step = 0; step < 20; ++step) {
        grid.Clear();
        grid.AddBody(free);
        grid.AddBody(blocked);
        grid.AddPusher(wall);
        grid.Step(kDt);
        free = grid.Body(0);
        blocked = grid.Body(1);
        // Changes the local copy only. The grid still holds the velocity the last step left, which
        // is why the speed check below reads grid.Body(1) and not blocked.
        blocked.vx = 2.0f;
    }
    EXPECT_NEAR(grid.Body(0).vx, 1.5f, 1e-4f) << "nothing touched it";
    EXPECT_NEAR(free.x, -5.0f + 20 * 1.5f * kDt, 1e-4f);
    EXPECT_NEAR(blocked.x, 0.75f - kRadius, 1e-4f) << "it stops at the wall's face";
    EXPECT_NEAR(grid.Body(1).vx, 0.0f, 1e-3f) << "and keeps no speed into it";

    // Two at rest put down into each other: parted, and still at rest, step after step.
    CrowdGrid pair;
    pair.Reserve(2, 0);
    CrowdBody a = Enemy(0.0f, 0.0f);
    CrowdBody b = Enemy(0.5f, 0.0f);
    for (int step = 0; step < 3; ++step) {
        pair.Clear();
        pair.AddBody(a);
        pair.AddBody(b);
        pair.Step(kDt);
        // The whole body is carried over, velocity included, so any speed the push left behind
        // would drive the two beyond 0.70 in the next step.
        a = pair.Body(0);
        b = pair.Body(1);
        EXPECT_NEAR(Distance(a, b), 2.0f * kRadius, 1e-4f) << "step " << step;
        EXPECT_EQ(a.vx, 0.0f) << "the push carries on into the next step";
        EXPECT_EQ(b.vx, 0.0f) << "the push carries on into the next step";
    }
}

TEST(CrowdGrid, OnlyBodiesThatMeetPushEachOther) {
    struct Case {
        const char* what;
        CrowdBody other;
        bool pushed;
    };
    CrowdBody base = Enemy(0.0f, 0.0f);
    base.group = 1u;
    // The mask 3 accepts groups 1 and 2. Group 4 shares no bit with it, which is what keeps the
    // masked case apart.
    base.mask = 1u | 2u;
    base.owner = 5;
    CrowdBody same = Enemy(0.5f, 0.0f);
    CrowdBody masked = same;
    masked.group = 4u;
    CrowdBody sameOwner = same;
    sameOwner.owner = 5;
    CrowdBody above = same;
    // Just clear of the base, whose top is at 1.8, although the two overlap seen from above.
    above.bottom = 1.9f;
    above.top = 3.0f;
    CrowdBody heavy = same;
    heavy.inverseMass = 0.25f;
    const Case cases[] = {
        {"a crowd enemy", same, true},
        {"a layer the crowd does not meet", masked, false},
        {"a volume of the same object", sameOwner, false},
        {"a body above the crowd's heads", above, false},
        {"a heavier enemy", heavy, true},
    };
    for (const Case& c : cases) {
        CrowdGrid grid;
        grid.Reserve(2, 0);
        grid.AddBody(base);
        grid.AddBody(c.other);
        grid.Step(kDt);
        const CrowdBody& a = grid.Body(0);
        const CrowdBody& b = grid.Body(1);
        if (c.pushed) {
            EXPECT_NEAR(Distance(a, b), 2.0f * kRadius, 1e-4f) << c.what;
            // The lighter one gives way more, by the ratio of the masses.
            const float moveA = -a.x;
            const float moveB = b.x - c.other.x;
            // The overlap is 0.7 - 0.5 = 0.2. Against an inverse mass of 0.25 the base gives way
            // 0.16 and the heavy one 0.04, a ratio of 4; equal masses move 0.1 each.
            EXPECT_NEAR(moveA / moveB, 1.0f / c.other.inverseMass, 1e-3f) << c.what;
        } else {
            // Exact, because bodies at rest that don't meet must not move at all.
            EXPECT_EQ(a.x, 0.0f) << c.what;
            EXPECT_EQ(b.x, c.other.x) << c.what;
        }
    }
}

TEST(CrowdGrid, BodiesOnTopOfEachOtherSplitApart) {
    CrowdGrid grid;
    grid.Reserve(8, 0);
    for (int i = 0; i < 8; ++i) {
        // All eight share one point, so no pair has a direction between its centres to be pushed
        // along.
        grid.AddBody(Enemy(2.0f, 2.0f));
    }
    for (int step = 0; step < 60; ++step) {
        // The step comes first here and the refill last, so after the loop the grid holds the
        // positions of the final step, ready for the checks below.
        grid.Step(kDt);
        std::vector<CrowdBody> bodies;
        for (size_t i = 0; i < grid.BodyCount(); ++i) {
            bodies.push_back(grid.Body(i));
            bodies.back().vx = bodies.back().vz = 0.0f;
        }
        grid.Clear();
        for (const CrowdBody& body : bodies) {
            grid.AddBody(body);
        }
    }
    float nearest = 1e9f;
    for (size_t i = 0; i < grid.BodyCount(); ++i) {
        // A NaN would slip through the minimum below, since comparing with it is false and
        // std::min then keeps the old value.
        ASSERT_TRUE(std::isfinite(grid.Body(i).x) && std::isfinite(grid.Body(i).z));
        for (size_t j = i + 1; j < grid.BodyCount(); ++j) {
            nearest = std::min(nearest, Distance(grid.Body(i), grid.Body(j)));
        }
    }
    EXPECT_GE(nearest, 0.69f) << "a pile spreads out instead of moving as one";
}

}  // namespace
}  // namespace gw
