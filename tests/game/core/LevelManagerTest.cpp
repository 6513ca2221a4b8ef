// The battle set-up: order, counters, the ten talent modifiers and the joystick setting.

#include <gtest/gtest.h>

#include "core/GamePause.h"
#include "core/GameSettings.h"
#include "core/GlobalVar.h"
#include "game/enemies/EnemyTestSupport.h"
#include "platform/input/Joystick.h"
#include "platform/runtime/Time.h"

namespace gw {
namespace {

using test::BattleRig;

// Created right after the set-up object: what it sees at creation is what every later
// component of the scene sees before it starts.
struct Probe : Component {
    // The starting values differ from what the test expects, so a probe whose OnCreate never ran
    // fails every check on it.
    bool registryReady = false;
    bool poolsReady = false;
    float damageUp = -1.0f;
    int kills = -1;
    void OnCreate() override {
        registryReady = EnemyManager::instance.Get() != nullptr;
        // The instance is tested before its pool is reached, so a missing level manager gives
        // false instead of a null access.
        poolsReady = LevelManager::instance && !LevelManager::instance->poolMoney->moneys.Empty();
        damageUp = GlobalVar::damageUpModifBuff;
        kills = GlobalVar::levelKills;
    }
};

// The reader is a plain function pointer, so its lambdas capture nothing. It looks the modifier up
// at each call, which lets one table serve both battles below.
struct TalentCase {
    TalentsEnum talent;
    int value;
    float (*read)();
};

TEST(LevelManagerTest, TenTalentValuesBecomeTheTenModifiers) {
    // All ten values differ, so a talent that fed the wrong modifier would show up. The int
    // modifiers are cast to float, which is exact for numbers this small.
    const TalentCase cases[] = {
        {TalentsEnum::DamageUp, 11, [] { return GlobalVar::damageUpModifBuff; }},
        {TalentsEnum::Armor, 12, [] { return GlobalVar::armorModifBuff; }},
        {TalentsEnum::Health, 50, [] { return static_cast<float>(GlobalVar::baseHPBuff); }},
        {TalentsEnum::Recovery, 4,
         [] { return static_cast<float>(GlobalVar::talentRecoveryBuff); }},
        {TalentsEnum::Movespeed, 10, [] { return GlobalVar::movespeedModifBuff; }},
        {TalentsEnum::Sandglass, 15,
         [] { return static_cast<float>(GlobalVar::reducesCDModifBuff); }},
        {TalentsEnum::Magnifier, 16, [] { return GlobalVar::sizeAbilityModifBuff; }},
        {TalentsEnum::Magnetic, 17, [] { return GlobalVar::lootRangeModifBuff; }},
        {TalentsEnum::Monocle, 18, [] { return GlobalVar::expGainModifBuff; }},
        {TalentsEnum::Magnate, 19, [] { return GlobalVar::goldGainModifBuff; }},
    };
    // A previous battle's abilities raised every modifier; a battle with no talents bought
    // starts from 0 whatever they were.
    GlobalVar::damageUpModifBuff = GlobalVar::armorModifBuff = 33.0f;
    // 33 is neither 0 nor a value in the table, so a modifier left over from before cannot pass
    // for a result of either battle.
    GlobalVar::movespeedModifBuff = GlobalVar::sizeAbilityModifBuff = 33.0f;
    GlobalVar::lootRangeModifBuff = GlobalVar::expGainModifBuff = 33.0f;
    GlobalVar::goldGainModifBuff = 33.0f;
    GlobalVar::baseHPBuff = GlobalVar::talentRecoveryBuff = GlobalVar::reducesCDModifBuff = 33;
    {
        // This rig gets no talents and lives only in the inner block, so it is gone before the
        // second battle is built.
        BattleRig rig;
        for (const TalentCase& c : cases) {
            EXPECT_EQ(c.read(), 0.0f) << "talent " << static_cast<int>(c.talent);
        }
        // The character's health without the talent; adding the Health value of 50 gives the 300
        // expected below.
        EXPECT_EQ(rig.vitals->health, 250);
    }
    // The callback runs before the set-up, which then turns the stored talent values into
    // modifiers. The enum value is the index into the array.
    BattleRig rig(3, [&cases](BattleRig&) {
        for (const TalentCase& c : cases) {
            GlobalVar::talentModifs[static_cast<size_t>(c.talent)] = c.value;
        }
    });
    for (const TalentCase& c : cases) {
        EXPECT_EQ(c.read(), static_cast<float>(c.value)) << "talent " << static_cast<int>(c.talent);
    }
    EXPECT_EQ(rig.vitals->health, 300) << "the Health talent of 50 reaches the character";
}

TEST(LevelManagerTest, SetUpRunsFirstAndResetsTheBattleCounters) {
    Probe* probe = nullptr;
    // Every counter is given a value the set-up has to change, and the probe is added last. The
    // pointer is captured by reference because the checks need it after the constructor returns.
    BattleRig rig(3, [&probe](BattleRig& r) {
        GlobalVar::playerLevel = 7;
        GlobalVar::levelKills = 120;
        GlobalVar::levelRewardedMoney = 900;
        GlobalVar::bossesKilled = 2;
        GlobalVar::playerDead = true;
        GlobalVar::money = 4321;
        // Slot 0 is the one behind damageUpModifBuff: the probe must already read this 9 when it
        // is created.
        GlobalVar::talentModifs[0] = 9;
        probe = &r.runtime.CreateObject("probe").AddComponent<Probe>();
    });
    // These four values were recorded during creation, so they prove the order; the checks on
    // GlobalVar after them only see the end state.
    EXPECT_TRUE(probe->registryReady);
    EXPECT_TRUE(probe->poolsReady);
    EXPECT_EQ(probe->damageUp, 9.0f);
    EXPECT_EQ(probe->kills, 0);
    EXPECT_EQ(GlobalVar::playerLevel, 1);
    EXPECT_EQ(GlobalVar::levelRewardedMoney, 0);
    EXPECT_EQ(GlobalVar::bossesKilled, 0);
    EXPECT_FALSE(GlobalVar::playerDead);
    EXPECT_EQ(GlobalVar::money, 4321) << "the bank is kept";
    EXPECT_EQ(LevelManager::instance.Get(), rig.level);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

TEST(LevelManagerTest, JoystickFollowsTheStoredSettingAndCanBeHidden) {
    const struct {
        const char* name;
        int stored;  // -1: never stored (a fresh install)
        bool follows;
    } cases[] = {{"fresh install", -1, true}, {"switched off", 0, false}, {"on", 1, true}};
    for (const auto& c : cases) {
        Joystick* stick = nullptr;
        BattleRig rig(3, [&](BattleRig& r) {
            // With -1 nothing is saved, so the setting's default decides, and it is expected to be
            // following.
            if (c.stored >= 0) {
                GameSettings::SaveData(SettingsData::Joystickfollower, c.stored);
            }
            stick = &r.runtime.CreateObject("Joystick").AddComponent<Joystick>();
            // Starts as the opposite of the expected result, so the check passes only if the
            // set-up writes the flag: a stored 0 must turn true into false.
            stick->followFinger = !c.follows;
            r.level->joystick = *stick;
        });
        EXPECT_EQ(stick->followFinger, c.follows) << c.name;
        rig.level->JoystickEnable(false);
        EXPECT_FALSE(stick->gameObject().ActiveSelf()) << c.name;
        rig.level->JoystickEnable(true);
        EXPECT_TRUE(stick->gameObject().ActiveSelf()) << c.name;
    }
}

TEST(LevelManagerTest, ABattleLeftPausedOrMidResumeStartsTheNextOneRunning) {
    const struct {
        const char* name;
        void (*leave)();
    } cases[] = {
        {"card menu still open", [] { GamePause::Hold(PauseHolder::CardMenu); }},
        {"chest let go, resume under way",
         [] {
             GamePause::Hold(PauseHolder::LevelChest);
             // Letting go begins the resume; the two assignments after it place the game part of
             // the way through, at a time scale of 0.2.
             GamePause::Release(PauseHolder::LevelChest);
             GamePause::time = 0.3f;
             Time::SetTimeScale(0.2f);
         }},
        {"pause panel and card menu both held",
         [] {
             // With two holders, a set-up that cleared just one would still leave AnyHeld true.
             GamePause::Hold(PauseHolder::PausePanel);
             GamePause::Hold(PauseHolder::CardMenu);
         }},
    };
    for (const auto& c : cases) {
        // The old battle's state is left behind just before the new set-up runs.
        BattleRig rig(3, [&c](BattleRig&) { c.leave(); });
        EXPECT_FALSE(GlobalVar::paused) << c.name;
        EXPECT_FALSE(GamePause::isUnpausing) << c.name;
        EXPECT_FALSE(GamePause::AnyHeld()) << c.name;
        EXPECT_EQ(Time::TimeScale(), 1.0f) << c.name;
        // The flags alone do not show that the clock moves, so 30 frames are run and game time has
        // to grow.
        const double before = Time::GameTime();
        rig.runtime.RunFrames(30);
        EXPECT_GT(Time::GameTime(), before) << c.name << ": game time must run";
        // Comes last because it holds the game again, while the checks above need it running.
        EXPECT_TRUE(GamePause::Hold(PauseHolder::CardMenu))
            << c.name << ": the first card menu of the new battle may pause it";
    }
}

}  // namespace
}  // namespace gw
