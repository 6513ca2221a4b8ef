#pragma once
// The end panel: whether the level was completed or failed, the battle's time, kills and
// character level, the money won as reward lines, and the banking of that money.
//
// ShowPanel fills the texts at once (the time as the HUD clock reads at that moment), then a
// timed sequence hides the HUD, waits 3 seconds of game time, hides the joystick, shows the
// panel and pays: a completed level 5000 plus the money collected, a failed one the money
// collected alone. The bank grows by that sum and the save file is written at once, before
// the player can press anything, so leaving the game on the end panel keeps the reward.
// The magnet stops there: coins still flying in stay where they are, since the money they
// carry could no longer be banked.
//
// When that write fails (a full disk, a read-only folder) the panel says so under the
// reward lines, with the lobby's words for it, for as long as the save file is behind the
// bank: the boot object's retry that reaches the file takes the line away again.
//
// A battle ends once: a second ShowPanel (a death after the win, a late kill of the last
// boss after the death) changes nothing and pays nothing.
//
// Usage (LevelUI, at the end of the battle):
//   levelReward.ShowPanel(true);

#include <cstdint>
#include <string>

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/Template.h"
#include "platform/ui/Label.h"

namespace gw {

class RunSummary;

class LevelReward : public Component {
  public:
    Handle<GameObject> endPanel;
    Handle<GameObject> levelPanel;
    Template rewardBlockPrefab;  // carries a RewardBlock
    Handle<GameObject> content;  // parent of the reward lines
    Handle<Label> completeTMP;
    Handle<Label> timeTMP;
    Handle<Label> killsTMP;
    Handle<Label> timerTMP;  // the HUD's level clock, only read
    Handle<Label> playerLevelTMP;
    Handle<Label> saveFailedTMP;    // hidden while the save file holds the bank
    Handle<GameObject> panelStack;  // grows by the warning's row while it shows
    std::string moneyIcon;
    Color moneyIconColor = Color::White();
    int32_t winReward = 5000;

    // Texts, from content.
    std::string completeText = "COMPLETE";
    std::string failedText = "FAILED";
    std::string levelText = "Level ";
    std::string saveFailedText;
    Color completeColor = Color::White();
    Color failedColor = Color::White();
    float startDelay = 3.0f;  // seconds of game time before the panel shows

    // The run summary behind the panel's details button; filled as the battle ends.
    Handle<RunSummary> runSummary;

    void ShowPanel(bool isComplete);
    void OnFrame() override;

    // The panel has been shown and the reward banked.
    bool Paid() const { return paid_; }
    bool Started() const { return started_; }
    // What the reward lines add up to (0 before the payment).
    int32_t PaidTotal() const { return paidTotal_; }
    // The panel's line that the reward is not in the save file yet.
    bool SaveWarningShown() const;

  private:
    Sequence ShowEndPanel(bool isComplete, float delay);
    void CalculateMoney(bool isComplete);
    void CreateRewardBlock(const std::string& sprite, int32_t count);
    void SaveMoney(int32_t totalMoney);
    void ShowSaveWarning(bool shown);

    bool started_ = false;
    bool paid_ = false;
    int32_t paidTotal_ = 0;
};

}  // namespace gw
