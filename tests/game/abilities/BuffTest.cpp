/*
 * Checks the cooldown, size and tick rules of abilities through a probe whose cooldown rule can be
 * switched per case. Taking the probe's card works out its cooldown, timer and size; sandglass and
 * magnifier cards then change global modifiers and raise events, on which the started probe
 * computes again. That state is static and outlives a test, so each test clears it before it
 * builds a runtime. Where events matter, a frame must run before cards are taken, because the
 * probe subscribes in its start.
 */
#include <gtest/gtest.h>

#include <array>

#include "abilities/MagnifierBuff.h"
#include "abilities/SandglassBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

using abilitytest::Ticker;

// Which reductions the probe lets through: Levelled takes its own table and the global modifier,
// ModifierOnly the modifier alone, Fixed neither of them, and Raw uses the cooldown exactly as it
// is set, even below the floor of 0.1.
enum class Rule { Levelled, ModifierOnly, Fixed, Raw };

// An active-style ability with a chosen cooldown rule, listening to both modifier events
// as the active abilities do, with one size value under the size rule.
class ProbeBuff : public Buff {
  public:
    Rule rule = Rule::Levelled;
    // Percent taken off the cooldown by level, so 30 turns 1.0 into 0.7. The cooldown test fills
    // all four entries with one number, so its result does not depend on which entry is picked.
    std::array<int32_t, 4> reducePercentage{0, 0, 0, 0};
    float baseSize = 2.0f;
    float size = 0.0f;
    int fired = 0;

    const std::string& GetDescription() override {
        static const std::string kText = "probe";
        return kText;
    }
    void OnStart() override {
        GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
        GlobalEventManager::OnSizeAbilityModifBuff.Subscribe(*this, [this] { CalculateData(); });
    }
    void CalculateData() {
        // Level 0 means the card has not been taken. The size event reaches such an ability as
        // well, and without this return it would be given a size before it is owned.
        if (level == 0) {
            return;
        }
        size = SizeValue(baseSize);
    }

  protected:
    void Activate() override { ++fired; }
    void LevelUpActivate() override {
        // The level has to rise before the size is worked out; in the other order the first card
        // would still meet level 0 and leave the size at 0.
        ++level;
        CalculateData();
    }
    void CalculateCooldown() override {
        switch (rule) {
            case Rule::Levelled:
                ReduceCooldown(AtLevel(reducePercentage), true);
                break;
            case Rule::ModifierOnly:
                ReduceCooldown(0, true);
                break;
            case Rule::Fixed:
                ReduceCooldown(0, false);
                break;
            case Rule::Raw:
                // This rule returns before the SetTimer call below, yet the cooldown test expects
                // the timer to equal the cooldown here too, so it relies on SetCooldown to leave
                // both equal.
                SetCooldown(cooldown);
                return;
        }
        SetTimer(curCooldown);
    }
};

TEST(AbilityCooldown, RulesReductionsEventsAndTheFloor) {
    // Talent and card percents are added first, then applied after the table: talent 12 and one
    // sandglass card make 20, so 1.0 * 0.7 * 0.8 = 0.56. A card at level 4 gives 32, hence 2.0 *
    // 0.68 = 1.36, while 0.12 * 0.68 = 0.0816 is lifted to the floor of 0.1. Sizes work alike:
    // talent 10 and two magnifier levels of 10 make 30, and 2 * 1.3 = 2.6.
    const struct {
        const char* name;
        Rule rule;
        float cooldown;
        int32_t reduce;  // the levelled table's value at the probe's level
        int32_t sandglassTalent;
        int32_t sandglassCard;  // level of the sandglass card taken after the probe, 0: none
        int32_t magnifierTalent;
        int32_t magnifierCard;
        float expectCooldown;
        float expectSize;  // of a base size 2
    } cases[] = {
        {"base cooldown", Rule::Levelled, 1.0f, 0, 0, 0, 0, 0, 1.0f, 2.0f},
        {"levelled table", Rule::Levelled, 1.0f, 30, 0, 0, 0, 0, 0.7f, 2.0f},
        {"table and talent", Rule::Levelled, 1.0f, 30, 20, 0, 0, 0, 0.56f, 2.0f},
        {"sandglass card via the event", Rule::Levelled, 1.0f, 30, 12, 1, 0, 0, 0.56f, 2.0f},
        {"modifier only, card at 4", Rule::ModifierOnly, 2.0f, 0, 0, 4, 0, 0, 1.36f, 2.0f},
        {"fixed ignores the modifier", Rule::Fixed, 1.0f, 0, 20, 4, 0, 0, 1.0f, 2.0f},
        {"negative modifier changes nothing", Rule::Levelled, 1.0f, 30, -20, 0, 0, 0, 0.7f, 2.0f},
        {"floor under a short cooldown", Rule::Levelled, 0.05f, 0, 0, 0, 0, 0, 0.1f, 2.0f},
        {"floor under a full reduction", Rule::Levelled, 1.0f, 100, 0, 0, 0, 0, 0.1f, 2.0f},
        {"floor under the modifier", Rule::ModifierOnly, 0.12f, 0, 0, 4, 0, 0, 0.1f, 2.0f},
        {"raw has no floor", Rule::Raw, 0.05f, 0, 20, 4, 0, 0, 0.05f, 2.0f},
        {"size talent", Rule::Levelled, 1.0f, 0, 0, 0, 10, 0, 1.0f, 2.2f},
        {"size card via the event", Rule::Levelled, 1.0f, 0, 0, 0, 10, 2, 1.0f, 2.6f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        abilitytest::ResetAbilityStatics();
        GlobalVar::talentModifs[static_cast<size_t>(TalentsEnum::Sandglass)] = k.sandglassTalent;
        GlobalVar::talentModifs[static_cast<size_t>(TalentsEnum::Magnifier)] = k.magnifierTalent;
        // The battle set-up copies the talents into the modifiers.
        GlobalVar::reducesCDModifBuff = k.sandglassTalent;
        GlobalVar::sizeAbilityModifBuff = static_cast<float>(k.magnifierTalent);
        Runtime runtime;
        ProbeBuff* probe;
        SandglassBuff* sandglass;
        MagnifierBuff* magnifier;
        {
            Runtime::BuildScope scope(runtime);
            probe = &runtime.CreateObject("Probe").AddComponent<ProbeBuff>();
            sandglass = &runtime.CreateObject("Sandglass").AddComponent<SandglassBuff>();
            magnifier = &runtime.CreateObject("Magnifier").AddComponent<MagnifierBuff>();
        }
        runtime.RunFrames(1);  // starts: the probe subscribes
        probe->rule = k.rule;
        probe->cooldown = k.cooldown;
        probe->reducePercentage = {k.reduce, k.reduce, k.reduce, k.reduce};
        // The probe's card comes before the other two, so their effect has to arrive through the
        // events. Taken the other way round, this level-up would already read the finished
        // modifiers and the subscriptions would go untested.
        probe->LevelUp();
        for (int i = 0; i < k.sandglassCard; ++i) {
            sandglass->LevelUp();
        }
        for (int i = 0; i < k.magnifierCard; ++i) {
            magnifier->LevelUp();
        }
        EXPECT_NEAR(probe->CurCooldown(), k.expectCooldown, 1e-5f);
        EXPECT_EQ(probe->Timer(), probe->CurCooldown()) << "every rule ends with timer = cooldown";
        EXPECT_NEAR(probe->size, k.expectSize, 1e-5f);
    }
}

TEST(AbilityCooldown, AnAbilityNotTakenIgnoresTheSizeEvent) {
    abilitytest::ResetAbilityStatics();
    Runtime runtime;
    ProbeBuff* probe;
    MagnifierBuff* magnifier;
    {
        Runtime::BuildScope scope(runtime);
        probe = &runtime.CreateObject("Probe").AddComponent<ProbeBuff>();
        magnifier = &runtime.CreateObject("Magnifier").AddComponent<MagnifierBuff>();
    }
    runtime.RunFrames(1);
    // The probe has started and is subscribed, so the event does reach it; its level of 0 is what
    // keeps the size unset.
    magnifier->LevelUp();
    EXPECT_EQ(probe->size, 0.0f) << "CalculateData returns at once while level is 0";
    EXPECT_EQ(GlobalVar::sizeAbilityModifBuff, 10.0f);
    magnifier->Reset();
    EXPECT_EQ(GlobalVar::sizeAbilityModifBuff, 0.0f) << "the magnifier's reset clears the size";
}

TEST(AbilityTick, FiresWhenTheTimerPassesTheCooldownStrictly) {
    abilitytest::ResetAbilityStatics();
    Runtime runtime;
    // This frame length is a power of two, so adding it up has no rounding error and four frames
    // give exactly 0.125. With a length such as 0.02 the strict comparison at the cooldown could
    // not be tested reliably.
    runtime.clock().targetFrameRate = 32;  // frames of exactly 0.03125 s
    ProbeBuff* probe;
    ProbeBuff* idle;
    {
        Runtime::BuildScope scope(runtime);
        GameObject& go = runtime.CreateObject("Probe");
        probe = &go.AddComponent<ProbeBuff>();
        idle = &go.AddComponent<ProbeBuff>();
        go.AddComponent<Ticker>().buffs = {probe, idle};
    }
    probe->needWorking = true;
    probe->cooldown = 0.125f;
    probe->LevelUp();
    // Same cooldown and same card as the probe, so needWorking is the one difference that can keep
    // this ability from firing.
    idle->needWorking = false;
    idle->cooldown = 0.125f;
    idle->LevelUp();

    std::vector<int> firingFrames;
    for (int frame = 1; frame <= 12; ++frame) {
        const int before = probe->fired;
        runtime.RunFrames(1);
        if (probe->fired != before) {
            firingFrames.push_back(frame);
        }
    }
    // The first frame fires at once (timer = cooldown after the card); then four frames
    // bring the timer to exactly 0.125, which does not fire, and the fifth does.
    EXPECT_EQ(firingFrames, (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(idle->fired, 0) << "needWorking false never fires";

    // The time scale is static, which is why it goes back to 1 at the end of the test. Thirty
    // unpaused frames would have been enough for several firings.
    Time::SetTimeScale(0.0f);
    const int before = probe->fired;
    runtime.RunFrames(30);
    EXPECT_EQ(probe->fired, before) << "nothing fires while the game is paused";
    Time::SetTimeScale(1.0f);
}

TEST(AbilityLevels, LevelIndexNeverBelowZero) {
    abilitytest::ResetAbilityStatics();
    Runtime runtime;
    auto& probe = runtime.CreateObject("Probe").AddComponent<ProbeBuff>();
    // Level 0 and level 1 share index 0: level - 1 would give -1 for an ability not yet taken and
    // read in front of the level tables.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 3}};
    for (const auto& [level, index] : cases) {
        probe.level = level;
        EXPECT_EQ(BuffTestAccess::GetLevelIndex(probe), index) << "level " << level;
    }
}

}  // namespace
}  // namespace gw
