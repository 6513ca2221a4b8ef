#include "core/LevelManager.h"

#include <cstddef>

#include "core/DamageLedger.h"
#include "core/GameEnums.h"
#include "core/GamePause.h"
#include "core/GameSettings.h"
#include "core/GlobalVar.h"
#include "enemies/EnemyManager.h"
#include "platform/input/Joystick.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "player/PoolChest.h"
#include "player/PoolMoney.h"
#include "world/DamageTextSpawner.h"

namespace gw {
namespace {

// The lobby always fills every talent before a battle can start; a battle opened straight
// from the command line has none bought, which reads as 0.
int32_t Talent(TalentsEnum talent) {
    const auto index = static_cast<size_t>(GlobalVar::IntValue(talent));
    return index < GlobalVar::talentModifs.size() ? GlobalVar::talentModifs[index] : 0;
}

}  // namespace

void LevelManager::OnCreate() {
    instance = this;
    Initialization();
}

void LevelManager::OnStart() {
    Time::SetTargetFrameRate(60);
}

void LevelManager::Initialization() {
    if (EnemyManager* registry = enemyManager.Get()) {
        registry->Init();
    }
    if (DamageTextSpawner* numbers = damageTextSpawner.Get()) {
        numbers->Init();
    }
    if (PoolMoney* coins = poolMoney.Get()) {
        coins->Init();
    }
    if (PoolChest* chests = poolChest.Get()) {
        chests->Init();
    }
    GlobalVarReset();
    LoadTalentModifs();
    LoadSettings();
}

void LevelManager::GlobalVarReset() {
    GlobalVar::playerDead = false;
    GlobalVar::playerLevel = 1;
    GlobalVar::levelKills = 0;
    GlobalVar::levelRewardedMoney = 0;
    GlobalVar::bossesKilled = 0;
    // A battle left while paused or in the middle of the eased resume (the end panel, a
    // card menu open at the death) would otherwise start the next one standing still, or
    // resume it from a curve that belonged to the old battle.
    GamePause::ClearHolders();
    GamePause::isUnpausing = false;
    GamePause::time = 1.0f;
    GlobalVar::paused = false;
    Time::SetTimeScale(1.0f);
    DamageLedger::Battle().ClearNumbers();
}

void LevelManager::LoadTalentModifs() {
    GlobalVar::damageUpModifBuff = static_cast<float>(Talent(TalentsEnum::DamageUp));
    GlobalVar::armorModifBuff = static_cast<float>(Talent(TalentsEnum::Armor));
    GlobalVar::baseHPBuff = Talent(TalentsEnum::Health);
    GlobalVar::talentRecoveryBuff = Talent(TalentsEnum::Recovery);
    GlobalVar::movespeedModifBuff = static_cast<float>(Talent(TalentsEnum::Movespeed));
    GlobalVar::reducesCDModifBuff = Talent(TalentsEnum::Sandglass);
    GlobalVar::sizeAbilityModifBuff = static_cast<float>(Talent(TalentsEnum::Magnifier));
    GlobalVar::lootRangeModifBuff = static_cast<float>(Talent(TalentsEnum::Magnetic));
    GlobalVar::expGainModifBuff = static_cast<float>(Talent(TalentsEnum::Monocle));
    GlobalVar::goldGainModifBuff = static_cast<float>(Talent(TalentsEnum::Magnate));
}

void LevelManager::LoadSettings() {
    if (Joystick* stick = joystick.Get()) {
        stick->SetFollowFinger(GameSettings::GetData(SettingsData::Joystickfollower, 1));
    }
}

void LevelManager::JoystickEnable(bool value) {
    if (Joystick* stick = joystick.Get()) {
        stick->gameObject().SetActive(value);
    }
}

}  // namespace gw
