#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "core/GlobalVar.h"
#include "core/SaveManager.h"
#include "core/SceneController.h"
#include "lobby/ArmoryUI.h"
#include "lobby/GunUI.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyUI.h"
#include "lobby/PowerUpUI.h"
#include "lobby/TalentsUI.h"
#include "platform/ui/Label.h"
#include "player/Player.h"
#include "scenes/Scenes.h"
#include "tests/game/lobby/LobbyTestSupport.h"
#include "weapons/Gun.h"
#include "weapons/Hand.h"
#include "weapons/HandController.h"

namespace gw {
namespace {

using test::LobbyFixture;

struct Modifiers {
    float damageUp, armor;
    int32_t health, recovery;
    float movespeed;
    int32_t sandglass;
    float magnifier, magnetic, monocle, magnate;
};

Modifiers Current() {
    return {GlobalVar::damageUpModifBuff,    GlobalVar::armorModifBuff,
            GlobalVar::baseHPBuff,           GlobalVar::talentRecoveryBuff,
            GlobalVar::movespeedModifBuff,   GlobalVar::reducesCDModifBuff,
            GlobalVar::sizeAbilityModifBuff, GlobalVar::lootRangeModifBuff,
            GlobalVar::expGainModifBuff,     GlobalVar::goldGainModifBuff};
}

void ExpectModifiers(const Modifiers& got, const Modifiers& want) {
    EXPECT_EQ(got.damageUp, want.damageUp) << "DamageUp";
    EXPECT_EQ(got.armor, want.armor) << "Armor";
    EXPECT_EQ(got.health, want.health) << "Health";
    EXPECT_EQ(got.recovery, want.recovery) << "Recovery";
    EXPECT_EQ(got.movespeed, want.movespeed) << "Movespeed";
    EXPECT_EQ(got.sandglass, want.sandglass) << "Sandglass";
    EXPECT_EQ(got.magnifier, want.magnifier) << "Magnifier";
    EXPECT_EQ(got.magnetic, want.magnetic) << "Magnetic";
    EXPECT_EQ(got.monocle, want.monocle) << "Monocle";
    EXPECT_EQ(got.magnate, want.magnate) << "Magnate";
}

const Gun* CarriedGun() {
    const Player* player = Player::instance.Get();
    const HandController* arms = player ? player->handController.Get() : nullptr;
    if (!arms || arms->hands.empty() || !arms->hands.front()) {
        return nullptr;
    }
    return arms->hands.front()->ReturnGun();
}

struct StoredCase {
    const char* title;
    std::vector<int32_t> talents;
    std::vector<int32_t> guns;
    int32_t selected;
    Modifiers modifiers;
    std::vector<int32_t> gunBonus;
    float baseInterval;  // the carried gun's file value
};

// The shipped tables (content/lobby/talents.json, armory.json and the gun files).
const StoredCase kStored[] = {
    {"nothing bought",
     std::vector<int32_t>(10, 0),
     {2, 1, 1},
     0,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {5, 1, 4},
     0.45f},
    {"a level of each",
     {1, 2, 3, 4, 5, 1, 2, 3, 4, 5},
     {2, 11, 1},
     1,
     {5, 8, 75, 4, 15, 3, 8, 30, 20, 25},
     {50, 10, 80},
     0.0f},
    {"past the tables' tops",
     {7, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {99, 1, 1},
     0,
     {25, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {250, 50, 200},
     0.45f},
};

// What the next battle sees comes from the stored levels, whether the lobby opened its
// panels first or the battle was entered straight away (a tool's --scene 1, the bot).
TEST(LobbyBattleTest, TheNextBattleSeesTheStoredTalentsAndGunBonuses) {
    for (const bool throughLobby : {true, false}) {
        for (const StoredCase& c : kStored) {
            SCOPED_TRACE(std::string(c.title) +
                         (throughLobby ? ", through the lobby" : ", straight"));
            SaveData stored;
            stored.talentLevel = c.talents;
            stored.gunLevel = c.guns;
            stored.selectedGun = c.selected;
            LobbyFixture lobby(&stored);
            if (!throughLobby) {
                // As the app does for --scene 1: the lobby is built and replaced at once.
                GlobalVar::talentModifs.clear();
                GlobalVar::armoryGunModif.clear();
            }
            lobby.runtime().LoadScene(kBattleScene);
            ExpectModifiers(Current(), c.modifiers);
            EXPECT_EQ(GlobalVar::armoryGunModif, c.gunBonus);
            lobby.runtime().RunFrames(3);
            const Gun* gun = CarriedGun();
            ASSERT_NE(gun, nullptr);
            if (c.baseInterval > 0.0f) {
                EXPECT_NEAR(gun->fireRateTime, c.baseInterval * (1.0f - c.gunBonus[1] / 100.0f),
                            1e-5f)
                    << "the carried gun applies the interval bonus";
            }
        }
    }
}

// Two battles headless, from the lobby and back, through the buttons a player presses: a
// battle, its reward (granted here as the end panel would bank it), a talent and a gun
// upgrade bought in the lobby, and the next battle carrying both.
TEST(LobbyBattleTest, TwoBattlesWithPurchasesBetweenThem) {
    LobbyFixture lobby;
    Runtime& runtime = lobby.runtime();
    const auto tap = [&](const char* name, GameObject* root = nullptr) {
        GameObject* object = root ? LobbyFixture::Child(*root, name) : runtime.FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        lobby.Tap(*object);
    };
    const auto until = [&](int scene) {
        for (int i = 0; i < 400 && runtime.ActiveSceneIndex() != scene; ++i) {
            runtime.RunFrames(1);
        }
        ASSERT_EQ(runtime.ActiveSceneIndex(), scene);
        runtime.RunFrames(150);  // the wait after the load and the clearing fade
    };

    tap("BattleButton");
    until(kBattleScene);
    EXPECT_EQ(GlobalVar::damageUpModifBuff, 0.0f);
    ASSERT_NE(CarriedGun(), nullptr);
    EXPECT_NEAR(CarriedGun()->fireRateTime, 0.45f * 0.99f, 1e-5f) << "pistol Lv.1";
    runtime.RunFrames(300);

    // The reward: banked and saved, as the end panel does.
    GameManager& boot = *GameManager::instance.Get();
    boot.saveData.money += 1000;
    GlobalVar::money = boot.saveData.money;
    ASSERT_TRUE(boot.SaveData());
    boot.sceneController->LoadScene(kLobbyScene, 1.0f, 1.0f);
    until(kLobbyScene);
    EXPECT_EQ(lobby.ui().money->GetText(), "1000");

    tap("TalentsButton");
    lobby.Tap(lobby.talent(0).gameObject());
    tap("BuyButton", &*lobby.ui().panelsGO[1].Get());
    EXPECT_EQ(GlobalVar::talentModifs[0], 5);
    tap("BackButton", &*lobby.ui().panelsGO[1].Get());
    tap("ArmoryButton");
    tap("BuyButton", &lobby.gun(0).gameObject());
    tap("BackButton", &*lobby.ui().panelsGO[0].Get());
    EXPECT_EQ(GlobalVar::money, 1000 - 150 - 80);
    const SaveData disk = lobby.OnDisk();
    EXPECT_EQ(disk.money, 770);
    EXPECT_EQ(disk.talentLevel[0], 1);
    EXPECT_EQ(disk.gunLevel[0], 3);

    tap("BattleButton");
    until(kBattleScene);
    EXPECT_EQ(GlobalVar::damageUpModifBuff, 5.0f) << "the bought talent";
    EXPECT_EQ(GlobalVar::armoryGunModif, (std::vector<int32_t>{10, 2, 8})) << "the upgrade";
    ASSERT_NE(CarriedGun(), nullptr);
    EXPECT_NEAR(CarriedGun()->fireRateTime, 0.45f * 0.98f, 1e-5f) << "pistol Lv.2";
}

}  // namespace
}  // namespace gw
