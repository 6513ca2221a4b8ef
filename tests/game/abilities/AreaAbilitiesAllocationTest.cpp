/*
 * Checks that a long fight with five area and companion abilities at level 4 allocates nothing
 * once it is warm. A component steps the enemies, the character runs in circles through the crowd,
 * and a warm-up run comes before the measured one. The allocation count is read just before and
 * just after the measured run, so set-up and warm-up stay out of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/CocktailThrowerBuff.h"
#include "abilities/FireBootsBuff.h"
#include "abilities/LittleBuddyBuff.h"
#include "abilities/RocketBuff.h"
#include "abilities/SoulCollectorBuff.h"
#include "game/AllocationTestSupport.h"
#include "game/abilities/AbilityFieldTestSupport.h"
#include "platform/runtime/Time.h"

namespace gw {
namespace {

using abilitytest::AbilityField;

// The registry's part of a frame: every enemy's step, so burns tick and run out.
class BurnSteps : public Component {
  public:
    std::vector<Enemy*> enemies;
    void OnStep() override {
        for (Enemy* e : enemies) {
            e->UpdateEnemy();
        }
    }
};

TEST(AreaAbilitiesAllocation, AWarmBattleOfAllFiveAtLevelFourAllocatesNothing) {
    AbilityField f;
    std::vector<Buff*> buffs = {
        &f.AddAbility<CocktailThrowerBuff>("cocktail"), &f.AddAbility<FireBootsBuff>("fire-boots"),
        &f.AddAbility<RocketBuff>("rocket"), &f.AddAbility<LittleBuddyBuff>("little-buddy"),
        &f.AddAbility<SoulCollectorBuff>("soul-collector")};
    BurnSteps* steps = nullptr;
    {
        Runtime::BuildScope scope(f.runtime);
        steps = &f.runtime.CreateObject("Registry").AddComponent<BurnSteps>();
        for (int i = 0; i < 144; ++i) {  // a 12 × 12 grid 1.1 apart round the character
            // Columns come from i % 12 and rows from i / 12: i = 0 stands at (-6.05, -6.05) and i
            // = 143 at (6.05, 6.05). The huge health keeps the crowd standing to the end.
            Enemy& e = f.AddEnemy({(static_cast<float>(i % 12) - 5.5f) * 1.1f, 0.0f,
                                   (static_cast<float>(i / 12) - 5.5f) * 1.1f},
                                  1000000000);
            steps->enemies.push_back(&e);
        }
    }
    f.Frames(2);
    for (Buff* buff : buffs) {
        f.Take(*buff, 4);
    }
    float angle = 0.0f;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // This is 0.025 radians a frame, so the 1500 warm-up frames make about six laps. The
            // angle is captured by reference, so the second run goes on where the first stopped.
            angle += 0.02f * 5.0f / 4.0f;  // 5 units a second on a circle of 4
            f.MoveCharacter({4.0f * std::cos(angle), 0.0f, 4.0f * std::sin(angle)});
            f.Frames(1);
        }
    };
    run(1500);  // thirty seconds: every pool, burn and list at its working size
    // The log is emptied and given its room before the count is read, so the hits logged during
    // the measured run do not count as allocations.
    f.log.hits.clear();
    f.log.hits.reserve(100000);
    const long before = test::Allocations();
    run(500);
    EXPECT_EQ(test::Allocations() - before, 0) << "ten seconds of all five in a crowd";
    EXPECT_GT(f.log.hits.size(), 100u) << "they were busy";
}

}  // namespace
}  // namespace gw
