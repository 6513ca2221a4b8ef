/*
 * Drives the armory screen's gun levels, selection and purchases. LoadData must run first: it
 * fills gunsLevel from the save record, and until then that list is empty and every press is
 * turned away. After that gunsLevel and curGun are the working state: a click changes them, copies
 * the change into the record, has LobbyManager write it, and then refreshes the cards or the hand
 * models. CalculateSelectModifs turns curGun and its level into GlobalVar::armoryGunModif, so it
 * has to follow a change to either.
 */
#include "lobby/ArmoryUI.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/GlobalVar.h"
#include "core/SaveData.h"
#include "lobby/GunUI.h"
#include "lobby/LobbyManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/RectTransform.h"

namespace gw {
namespace {

// The pointer leads into the GameManager's own saveData, so a write through it changes the live
// record in memory. It is null when there is no GameManager, and callers test for that.
SaveData* Record() {
    GameManager* boot = GameManager::instance.Get();
    return boot ? &boot->saveData : nullptr;
}

}  // namespace

void ArmoryUI::LoadData() {
    const SaveData* record = Record();
    // Default values stand in when there is no record. The object must outlive stored, which may
    // refer to it.
    const SaveData fresh;
    const SaveData& stored = record ? *record : fresh;
    gunsLevel.assign(guns.size(), SaveData::kLockedGunLevel);
    for (size_t i = 0; i < guns.size(); ++i) {
        const int32_t level =
            i < stored.gunLevel.size() ? stored.gunLevel[i] : SaveData::kLockedGunLevel;
        // The cards index their tables by level; a stored level past the top (a table cut
        // short in an update, an edited file) is held to it.
        gunsLevel[i] = std::clamp(level, SaveData::kLockedGunLevel, maxLevel);
        if (gunsLevel[i] != level) {
            Log::Warning("armory: stored level " + std::to_string(level) + " of gun " +
                         std::to_string(i) + " is outside 1.." + std::to_string(maxLevel) +
                         "; using " + std::to_string(gunsLevel[i]));
        }
    }
    int selected = stored.selectedGun;
    // The range is tested before the level is looked up, since the stored number is used as an
    // index. A stored gun 1 whose level is still the locked one falls back to Pistols.
    if (selected < 0 || selected >= static_cast<int>(guns.size()) ||
        gunsLevel[static_cast<size_t>(selected)] < SaveData::kUnlockedGunLevel) {
        Log::Warning("armory: stored gun " + std::to_string(selected) +
                     " is not an unlocked gun; the pistol is chosen");
        selected = static_cast<int>(Weapon::Pistols);
        if (SaveData* live = Record()) {
            live->selectedGun = selected;  // the battle carries what the armory shows
        }
    }
    // curGun is set ahead of CalculateSelectModifs, which reads it; Select then sets it again
    // while updating the models and the frame.
    curGun = static_cast<Weapon>(selected);
    CalculateSelectModifs();
    UpdateStats();
    Select(selected);
}

// Rebuilds the whole bonus list for curGun, one entry per baseBuff entry. With a baseBuff of 5 and
// 1 at stored level 3 the list becomes 10 and 2. If the card or its level is missing, the previous
// list stays as it was.
void ArmoryUI::CalculateSelectModifs() {
    const auto c = static_cast<size_t>(curGun);
    const GunUI* card = c < guns.size() ? guns[c].Get() : nullptr;
    if (!card || c >= gunsLevel.size()) {
        return;
    }
    GlobalVar::armoryGunModif.assign(card->baseBuff.size(), 0);
    for (size_t b = 0; b < card->baseBuff.size(); ++b) {
        GlobalVar::armoryGunModif[b] = card->CalculateModif(static_cast<int32_t>(b), gunsLevel[c]);
    }
}

void ArmoryUI::UpdateStats() {
    for (size_t i = 0; i < guns.size() && i < gunsLevel.size(); ++i) {
        if (GunUI* card = guns[i].Get()) {
            const int32_t level = gunsLevel[i];
            card->UpdateGunStats(static_cast<Weapon>(i), level, level >= maxLevel);
            // Has to come after UpdateGunStats, because for a locked gun it replaces the price
            // that call has just written.
            card->CheckUnlockGun(level);
        }
    }
}

void ArmoryUI::OnClickBuyButton(int number) {
    if (number < 0 || number >= static_cast<int>(gunsLevel.size())) {
        return;
    }
    const auto n = static_cast<size_t>(number);
    GunUI* card = guns[n].Get();
    LobbyManager* lobby = LobbyManager::instance.Get();
    const int32_t level = gunsLevel[n];
    if (!card || !lobby || level >= maxLevel) {
        return;  // a gun at the top costs nothing and is not charged
    }
    const int32_t price = card->Price(level);
    // The bank is tested here because the level is raised before ChangeMoney runs; a refusal found
    // only there would leave the level raised without payment.
    if (GlobalVar::money < price) {
        lobby->ChangeMoney(price, MathAction::Minus);  // refused: nothing changes, it says so
        return;
    }
    gunsLevel[n] = level + 1;
    // The level goes into the record first, so the bank's write carries both.
    SaveGunModifs();
    lobby->ChangeMoney(price, MathAction::Minus);
    // Redraws the cards from the new level: with a baseCost of 10, a purchase at stored level 3
    // costs 30 and the card then asks 40.
    UpdateStats();
    // The bonuses follow at once: a battle started right after the purchase sees them.
    CalculateSelectModifs();
}

void ArmoryUI::OnClickGunButton(int number) {
    if (number < 0 || number >= static_cast<int>(gunsLevel.size()) ||
        gunsLevel[static_cast<size_t>(number)] < SaveData::kUnlockedGunLevel) {
        return;
    }
    // Select goes first, as both calls after it read curGun.
    Select(number);
    SaveSelectedGun();
    CalculateSelectModifs();
}

void ArmoryUI::OnClickBackButton() {
    CalculateSelectModifs();
}

// The value must be a valid index into guns, since it is used unchecked; both callers make sure of
// that.
void ArmoryUI::Select(int value) {
    curGun = static_cast<Weapon>(value);
    ShowSelectedGun();
    if (GunUI* card = guns[static_cast<size_t>(value)].Get()) {
        SelectedUpdate(card->gameObject());
    }
}

// Copies the levels into the save record; the purchase's bank write then carries them.
void ArmoryUI::SaveGunModifs() {
    SaveData* record = Record();
    if (!record) {
        return;
    }
    for (size_t i = 0; i < record->gunLevel.size() && i < gunsLevel.size(); ++i) {
        record->gunLevel[i] = gunsLevel[i];
    }
}

void ArmoryUI::SaveSelectedGun() {
    SaveData* record = Record();
    if (!record) {
        return;
    }
    // The choice goes into the record before SaveRecord writes it. Without a lobby it stays in
    // memory only.
    record->selectedGun = GlobalVar::IntValue(curGun);
    if (LobbyManager* lobby = LobbyManager::instance.Get()) {
        lobby->SaveRecord();
    }
}

void ArmoryUI::ShowSelectedGun() {
    for (size_t i = 0; i < leftGuns.size(); ++i) {
        if (GameObject* left = leftGuns[i].Get()) {
            left->SetActive(false);
        }
        if (i < rightGuns.size()) {
            if (GameObject* right = rightGuns[i].Get()) {
                right->SetActive(false);
            }
        }
    }
    const auto c = static_cast<size_t>(curGun);
    if (c < leftGuns.size()) {
        if (GameObject* left = leftGuns[c].Get()) {
            left->SetActive(true);
        }
    }
    if (c < rightGuns.size()) {
        if (GameObject* right = rightGuns[c].Get()) {
            right->SetActive(true);
        }
    }
}

void ArmoryUI::SelectedUpdate(GameObject& card) {
    if (RectTransform* frame = selectedImage.Get()) {
        frame->transform().SetParent(&card.transform(), false);
        // One frame serves all the cards, so its offset is reset each time it moves to a new
        // parent.
        frame->anchoredPosition = {0.0f, 0.0f};
    }
}

}  // namespace gw
