/*
 * Keeps the lobby's bank, its save record and the screen in step. Other lobby code reaches it
 * through instance, which OnCreate sets.
 */
#include "lobby/LobbyManager.h"

#include <climits>

#include "core/GameManager.h"
#include "core/GlobalVar.h"
#include "lobby/LobbyUI.h"

namespace gw {

void LobbyManager::OnCreate() {
    instance = this;
}

void LobbyManager::OnStart() {
    if (const GameManager* boot = GameManager::instance.Get()) {
        // The bank is copied before the screen loads, because LoadData ends up showing
        // GlobalVar::money.
        GlobalVar::money = boot->saveData.money;
    }
    if (LobbyUI* ui = lobbyUI.Get()) {
        ui->LoadData();
    }
}

// True means the bank changed, not that the write worked; the screen learns that from SaveRecord.
bool LobbyManager::ChangeMoney(int32_t value, MathAction mathAction) {
    LobbyUI* ui = lobbyUI.Get();
    if (value < 0) {
        return false;  // a negative price or refund is a caller's slip, never a gift
    }
    if (mathAction == MathAction::Minus) {
        if (GlobalVar::money < value) {
            if (ui) {
                ui->ShowNotEnoughMoney();
            }
            return false;
        }
        GlobalVar::money -= value;
    } else {
        // A refund never wraps a full bank round to a negative one.
        GlobalVar::money =
            value > INT32_MAX - GlobalVar::money ? INT32_MAX : GlobalVar::money + value;
    }
    if (ui) {
        ui->UpdateMoney();
    }
    if (GameManager* boot = GameManager::instance.Get()) {
        // Must precede SaveRecord, or the old sum would be written.
        boot->saveData.money = GlobalVar::money;
    }
    SaveRecord();
    return true;
}

bool LobbyManager::SaveRecord() {
    GameManager* boot = GameManager::instance.Get();
    // With no GameManager the screen is not told of a failure.
    if (!boot) {
        return false;
    }
    const bool saved = boot->SaveData();
    if (LobbyUI* ui = lobbyUI.Get()) {
        ui->ShowSaveResult(saved);
    }
    return saved;
}

}  // namespace gw
