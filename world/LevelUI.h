#pragma once
// The battle's screens outside the play field: the kill and money counters, the pause panel
// with its resume and give-up buttons, and the end of the battle.
//
// Pause: the pause button, Esc or P (a pad's start button arrives as Esc), and the window
// losing focus or the app going to the background all open the pause panel, so a phone call
// never costs a run; the panel stays until the player resumes. It holds the pause under its
// own name: opened over the card menu or the chest screen, it draws above them, and resuming
// from it leaves the battle stopped for the screen below.
//
// End: the death or the last boss's death ends the battle once. Whatever is open closes
// (pause panel, card menu, chest screen), nothing may pause the battle again, and the end
// panel follows (LevelReward). Later end events are ignored.
//
// On the end panel Enter (a pad's A) continues and Tab opens or closes the run summary.
// Debug keys: F6 opens a chest, F7 completes the level, F8 ends it as failed.
//
// Usage (the battle builder sets the references and binds the buttons):
//   ui.killsTMP = killsLabel; ui.levelReward = reward;
//   kit.Button(panel, texts.resume, [&ui] { ui.OnClickUnpause(); });

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Label.h"

namespace gw {

class LevelChest;
class LevelReward;

class LevelUI : public Component {
  public:
    static inline Handle<LevelUI> instance;

    Handle<Label> killsTMP;
    Handle<Label> rewardedMoneyTMP;
    Handle<GameObject> pausePanel;
    Handle<LevelReward> levelReward;
    // The chest screen, closed when the battle ends.
    Handle<LevelChest> levelChest;
    int32_t giveUpDamage = 666666;

    void UpdateLevelUI();
    void OnClickPause();
    void OnClickUnpause();
    void OnClickDeathButton();
    void OnClickNextButton();

    bool IsPaused() const;
    // The battle has ended (death or completion) and the end panel is on its way.
    bool BattleEnded() const { return ended_; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void PlayerDead();
    void LevelComplete();
    void EndBattle(bool isComplete);
    void CloseCardMenu();
    void ReadDebugKeys();
    void ReadEndPanelKeys();

    bool ended_ = false;
    bool leaving_ = false;
};

}  // namespace gw
