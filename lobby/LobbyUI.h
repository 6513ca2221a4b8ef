#pragma once
// The lobby screen: the bank label, the three panels (armory, talents, settings) opened by
// their buttons and closed by their back buttons, the battle button, and one notice line
// for what the player must know (a purchase the bank cannot pay, a save that failed).
//
// No button hides another panel; a panel's back button passes its UIPanel value. The
// battle button fades into the battle once: further presses while the screen darkens do
// nothing.
//
// Usage (the scene builder sets the fields; the manager calls LoadData at start):
//   ui.panelsGO = {armoryPanel, talentsPanel, settingsPanel};
//   ui.money = bankLabel;

#include <array>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class ArmoryUI;
class Label;
class SettingsUI;
class TalentsUI;

class LobbyUI : public Component {
  public:
    std::array<Handle<GameObject>, 3> panelsGO;  // in UIPanel order
    Handle<ArmoryUI> armoryUI;
    Handle<TalentsUI> talentsUI;
    Handle<SettingsUI> settingsUI;
    Handle<Label> money;
    Handle<Label> notice;            // the notice line
    Handle<GameObject> noticeBox;    // what is hidden while it has nothing to say
    std::string notEnoughMoneyText;  // content
    std::string saveFailedText;      // content
    float noticeSeconds = 2.5f;      // how long a short notice stays
    int battleScene = 1;
    float fadeDuration = 1.0f;
    float fadeWaitTime = 1.0f;

    void LoadData();
    void UpdateMoney();
    void OnClickBattleButton();
    void OnClickArmoryButton();
    void OnClickTalentsButton();
    void OnClickSettingsButton();
    void OnClickBackButton(int panel);

    // A purchase the bank cannot pay: said for a few seconds.
    void ShowNotEnoughMoney();
    // After every save: a failure is said until a later save succeeds.
    void ShowSaveResult(bool saved);
    bool SaveFailed() const { return saveFailed_; }

    void OnFrame() override;

  private:
    void SetPanel(int panel, bool active);
    void ShowNotice();

    float noticeLeft_ = 0.0f;
    bool saveFailed_ = false;
    bool battleStarting_ = false;
};

}  // namespace gw
