/*
 * Turns battle events and key presses into changes of the battle's screens. Three global events
 * subscribed in OnCreate refresh the counters or end the battle, and both endings meet in
 * EndBattle. That method sets ended_, which is never cleared here: from then on OnFrame reads only
 * the end panel's keys, and pausing is refused. The pause has no flag of its own, since the pause
 * panel's active state stands for it.
 */
#include "world/LevelUI.h"

#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "core/AbbrevationUtility.h"
#include "core/GameManager.h"
#include "core/GamePause.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "core/SceneController.h"
#include "platform/input/Input.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "world/LevelChest.h"
#include "world/LevelReward.h"
#include "world/RunSummary.h"

namespace gw {
namespace {

constexpr int kLobbyScene = 0;
constexpr float kFadeSeconds = 1.0f;
constexpr float kFadeWaitSeconds = 1.0f;

}  // namespace

void LevelUI::OnCreate() {
    instance = this;
    GlobalEventManager::OnLevelUIUpdate.Subscribe(*this, [this] { UpdateLevelUI(); });
    GlobalEventManager::OnPlayerDead.Subscribe(*this, [this] { PlayerDead(); });
    GlobalEventManager::OnLevelComplete.Subscribe(*this, [this] { LevelComplete(); });
}

void LevelUI::OnStart() {
    // Shows the current totals once, because the event refreshes the counters only when it is next
    // raised.
    UpdateLevelUI();
}

void LevelUI::UpdateLevelUI() {
    if (Label* kills = killsTMP.Get()) {
        kills->SetText(std::to_string(GlobalVar::levelKills));
    }
    if (Label* money = rewardedMoneyTMP.Get()) {
        money->SetText(AbbrevationUtility::AbbreviateNumber(
            static_cast<float>(GlobalVar::levelRewardedMoney)));
    }
}

bool LevelUI::IsPaused() const {
    // Tells only whether the pause panel is open. While another screen holds the pause this is
    // false, so the panel can still be opened over it.
    const GameObject* panel = pausePanel.Get();
    return panel && panel->ActiveSelf();
}

void LevelUI::OnClickPause() {
    // Hold is tested last, so a call refused by the first two checks takes no hold. The panel
    // opens only after Hold has returned true.
    if (ended_ || IsPaused() || !GamePause::Hold(PauseHolder::PausePanel)) {
        return;
    }
    if (GameObject* panel = pausePanel.Get()) {
        panel->SetActive(true);
    }
}

void LevelUI::OnClickUnpause() {
    if (!IsPaused()) {
        return;
    }
    GamePause::Release(PauseHolder::PausePanel);
    if (GameObject* panel = pausePanel.Get()) {
        panel->SetActive(false);
    }
}

void LevelUI::OnClickDeathButton() {
    if (!IsPaused()) {
        return;
    }
    // Resuming comes first, so this panel's hold is released and the panel hidden before the
    // damage lands. EndBattle is not called here; it runs from the death event.
    OnClickUnpause();
    if (const Player* player = Player::instance.Get()) {
        if (PlayerData* data = player->GetPlayerData()) {
            data->TakeDamage(giveUpDamage);
        }
    }
}

void LevelUI::OnClickNextButton() {
    // A missing reward does not block leaving; one that is present does until Paid() is true.
    const LevelReward* reward = levelReward.Get();
    // Only from the shown end panel, and one scene change however often it is pressed.
    if (leaving_ || (reward && !reward->Paid())) {
        return;
    }
    GameManager* boot = GameManager::instance.Get();
    SceneController* scenes = boot ? boot->sceneController.Get() : nullptr;
    if (!scenes) {
        return;
    }
    // Set only once a scene controller was found, so a press that found none can be repeated.
    leaving_ = true;
    scenes->LoadScene(kLobbyScene, kFadeSeconds, kFadeWaitSeconds);
}

void LevelUI::OnFrame() {
    if (ended_) {
        ReadEndPanelKeys();
        return;
    }
    // A window in the background or an app sent away: the pause panel waits for the
    // player's return.
    if (!Input::HasFocus()) {
        // Runs on every frame without focus; once the panel is open, the IsPaused check inside
        // turns the repeats into no-ops.
        OnClickPause();
        return;
    }
    ReadDebugKeys();
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::P)) {
        if (IsPaused()) {
            OnClickUnpause();
        } else {
            OnClickPause();
        }
    }
}

void LevelUI::ReadEndPanelKeys() {
    // Keyboards and pads: Enter (a pad's A) continues, Tab opens and closes the summary.
    LevelReward* reward = levelReward.Get();
    if (!reward || !reward->Paid()) {
        return;
    }
    RunSummary* summary = reward->runSummary.Get();
    if (Input::GetKeyDown(Key::Tab) && summary) {
        summary->IsShown() ? summary->OnClickClose() : summary->OnClickDetails();
    } else if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) {
        // With the summary open, Enter or Space only closes it, so leaving takes a second press.
        if (summary && summary->IsShown()) {
            summary->OnClickClose();
        } else {
            OnClickNextButton();
        }
    }
}

void LevelUI::ReadDebugKeys() {
    // Debug keys, like the hub's level-up key: reach the chest screen and both end panels
    // at once (screenshots, trying the screens out).
    PlayerData* data = nullptr;
    if (const Player* player = Player::instance.Get()) {
        data = player->GetPlayerData();
    }
    if (Input::GetKeyDown(Key::F6) && data) {
        data->PickUpChest();
    } else if (Input::GetKeyDown(Key::F7)) {
        // Raises the shared event instead of calling EndBattle, so its other subscribers hear it
        // too.
        GlobalEventManager::LevelComplete();
    } else if (Input::GetKeyDown(Key::F8) && data) {
        data->TakeDamage(giveUpDamage);
    }
}

void LevelUI::PlayerDead() {
    EndBattle(false);
}

void LevelUI::LevelComplete() {
    EndBattle(true);
}

void LevelUI::EndBattle(bool isComplete) {
    if (ended_) {
        return;  // a battle ends once
    }
    // Set before any screen is closed, so a second end event or a pause request raised by the
    // steps below is turned away.
    ended_ = true;
    if (GameObject* panel = pausePanel.Get()) {
        panel->SetActive(false);
    }
    if (LevelChest* chest = levelChest.Get()) {
        chest->CloseForBattleEnd();
    }
    CloseCardMenu();
    GamePause::EndBattle();
    // ShowPanel comes last, after the other screens are closed and GamePause knows of the end,
    // because its opening delay counts game time.
    if (LevelReward* reward = levelReward.Get()) {
        reward->ShowPanel(isComplete);
    }
}

void LevelUI::CloseCardMenu() {
    const Player* player = Player::instance.Get();
    const BuffController* buffs = player ? player->GetBuffController() : nullptr;
    const BuffUI* menu = buffs ? buffs->buffUI.Get() : nullptr;
    if (menu && menu->IsShown()) {
        if (GameObject* panel = menu->cardBuffPanel.Get()) {
            panel->SetActive(false);
        }
    }
}

}  // namespace gw
