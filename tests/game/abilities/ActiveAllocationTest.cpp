#include <gtest/gtest.h>

#include <cmath>

#include "abilities/BoomerangBuff.h"
#include "abilities/KnivesBuff.h"
#include "abilities/LaserBuff.h"
#include "abilities/MultishotBuff.h"
#include "abilities/SawsBuff.h"
#include "game/AllocationTestSupport.h"
#include "game/abilities/ActiveTestSupport.h"

namespace gw {
namespace {

using abilitytest::ActiveWorld;

// Knife bursts, rings of arrows, boomerang legs, the saw ring and beams with their lines
// and bursts, all at level 4 among forty enemies: once warm, a frame reaches the heap
// for none of it.
TEST(ActiveAbilities, AWarmFrameOfAllFiveAtLevelFourAllocatesNothing) {
    ActiveWorld w;
    auto& knives = w.AddAbility<KnivesBuff>("knives");
    auto& multishot = w.AddAbility<MultishotBuff>("multishot");
    auto& boomerang = w.AddAbility<BoomerangBuff>("boomerang");
    auto& saws = w.AddAbility<SawsBuff>("saws");
    auto& laser = w.AddAbility<LaserBuff>("laser");
    for (int i = 0; i < 40; ++i) {
        const float a = static_cast<float>(i) * 2.3999632f;
        const float r = 2.0f + static_cast<float>(i % 4) * 1.2f;
        w.AddEnemy({r * std::cos(a), 0.0f, r * std::sin(a)}).log = nullptr;  // the log grows
    }
    w.Frames(2);
    for (Buff* buff :
         std::initializer_list<Buff*>{&knives, &multishot, &boomerang, &saws, &laser}) {
        w.Take(*buff, 4);
    }
    w.Frames(400);  // several cooldowns of each: every pool, sequence and list is warm
    const long before = test::Allocations();
    w.Frames(400);
    EXPECT_EQ(test::Allocations() - before, 0);
}

}  // namespace
}  // namespace gw
