/*
 * Switches the lobby's panels, shows the bank, starts the battle and runs the single notice line.
 * Two pieces of state feed that line, a countdown for the short notice and a flag for a failed
 * save; whatever changes one of them calls ShowNotice to redraw it.
 */
#include "lobby/LobbyUI.h"

#include "core/GameManager.h"
#include "core/GlobalVar.h"
#include "core/SceneController.h"
#include "lobby/ArmoryUI.h"
#include "lobby/SettingsUI.h"
#include "lobby/TalentsUI.h"
#include "lobby/UIPanel.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Label.h"

namespace gw {

void LobbyUI::LoadData() {
    if (TalentsUI* talents = talentsUI.Get()) {
        talents->LoadData();
    }
    if (ArmoryUI* armory = armoryUI.Get()) {
        armory->LoadData();
    }
    UpdateMoney();
    ShowNotice();
}

void LobbyUI::UpdateMoney() {
    if (Label* label = money.Get()) {
        label->SetText(std::to_string(GlobalVar::money));  // the whole number, never shortened
    }
}

void LobbyUI::OnClickBattleButton() {
    // A second press during the fade must not load the scene again. The flag is set only once a
    // controller is found, so a press without one can be repeated.
    if (battleStarting_) {
        return;
    }
    GameManager* boot = GameManager::instance.Get();
    SceneController* controller = boot ? boot->sceneController.Get() : nullptr;
    if (controller) {
        battleStarting_ = true;
        controller->LoadScene(battleScene, fadeDuration, fadeWaitTime);
    }
}

void LobbyUI::OnClickArmoryButton() {
    SetPanel(static_cast<int>(UIPanel::Armory), true);
}

void LobbyUI::OnClickTalentsButton() {
    SetPanel(static_cast<int>(UIPanel::Talents), true);
}

void LobbyUI::OnClickSettingsButton() {
    SetPanel(static_cast<int>(UIPanel::Settings), true);
    if (SettingsUI* settings = settingsUI.Get()) {
        settings->LoadData();
    }
}

void LobbyUI::OnClickBackButton(int panel) {
    SetPanel(panel, false);
}

void LobbyUI::SetPanel(int panel, bool active) {
    // The number can come straight from a button, so it is checked before it is used as an index.
    if (panel < 0 || panel >= static_cast<int>(panelsGO.size())) {
        return;
    }
    if (GameObject* go = panelsGO[static_cast<size_t>(panel)].Get()) {
        go->SetActive(active);
    }
}

void LobbyUI::ShowNotEnoughMoney() {
    noticeLeft_ = noticeSeconds;
    ShowNotice();
}

void LobbyUI::ShowSaveResult(bool saved) {
    // A good write clears the flag but leaves a running short notice alone.
    saveFailed_ = !saved;
    ShowNotice();
}

void LobbyUI::ShowNotice() {
    Label* label = notice.Get();
    if (!label) {
        return;
    }
    // The short notice answers the last press; the save failure stays until a write works.
    const bool shortNotice = noticeLeft_ > 0.0f;
    const bool shown = shortNotice || saveFailed_;
    if (shown) {
        label->SetText(shortNotice ? notEnoughMoneyText : saveFailedText);
    }
    GameObject* box = noticeBox.Get();
    if (!box) {
        // Without a separate box, the label's own object is shown and hidden.
        box = &label->gameObject();
    }
    if (box->ActiveSelf() != shown) {
        box->SetActive(shown);
    }
}

void LobbyUI::OnFrame() {
    if (noticeLeft_ <= 0.0f) {
        return;
    }
    noticeLeft_ -= Time::UnscaledDeltaTime();
    if (noticeLeft_ <= 0.0f) {
        // A failed save that the short notice was covering reappears here; otherwise the line is
        // hidden.
        noticeLeft_ = 0.0f;
        ShowNotice();
    }
}

}  // namespace gw
