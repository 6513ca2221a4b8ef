#pragma once
// The chest screen. A collected chest pauses the battle and opens it; the player presses
// the open button, the chest opens, one, three or five light rays appear one after another,
// a money counter runs up to a random sum (150 to 449) that is credited to the battle's
// money, and each ray then gives one free upgrade of an ability already held (the money
// card when nothing can be upgraded). A second press on the same button ("DONE") closes the
// screen and eases the battle back. Everything here runs on real time: game time stands
// still while the screen shows.
//
// The screen is modal, like the card menu: it holds the pause under its own name and waits
// while the card menu is open (and the card menu waits for it). Chests collected while the
// screen is busy (two in one step) wait in line and open one after another, so no chest's
// rewards are lost. Once the battle has ended nothing opens any more; a chest whose money
// was drawn but not yet credited is credited as the screen closes.
//
// Usage:
//   levelChest.Show();               // the chest pickup's Collect
//   levelChest.OnClickOpenButton();  // the screen's one button (also Enter / Space / pad A)

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "abilities/Buff.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace gw {

class AbilityIcon;
class BuffController;

class LevelChest : public Component {
  public:
    Handle<GameObject> levelChestPanel;
    Handle<GameObject> openButtonGO;
    Handle<Label> openButtonTMP;
    Handle<Label> chestMoneyTMP;
    Handle<Image> chestImage;
    std::array<std::string, 2> chestSprites{"rounded", "rounded"};  // closed, open
    std::vector<Handle<GameObject>> raysGO;                         // at least five
    std::vector<Handle<AbilityIcon>> raysIcons;                     // one per ray
    Handle<GameObject> moneyRain;
    BuffIcon transparent;
    bool isOpen = false;
    int32_t randomRays = 1;
    int32_t chestMoney = 0;
    std::array<int32_t, 2> raysCounts{5, 3};
    std::array<float, 2> raysChance{0.1f, 0.25f};

    // Texts and numbers, from content.
    std::string openText = "OPEN";
    std::string doneText = "DONE";
    int32_t minMoney = 150;
    int32_t maxMoney = 450;                                 // excluded
    std::array<float, 3> moneyDurations{7.0f, 6.0f, 5.0f};  // five rays, three rays, otherwise
    // The lid of the chest picture rises by this much when it opens (canvas units).
    Handle<RectTransform> chestLid;
    Vec2 lidOpenOffset{0.0f, 60.0f};

    // The controller whose abilities the rays upgrade; empty: the player hub's.
    Handle<BuffController> controller;

    void Show();
    void OnClickOpenButton();
    void UpdateMoneyText(int32_t money);

    // Closes the screen for the end of the battle (see above) and drops waiting chests.
    void CloseForBattleEnd();

    bool IsShown() const;
    // Chests collected that have not opened yet (waiting for the screen or the card menu).
    int32_t Waiting() const { return waiting_; }
    // The sum drawn by the last opening (0 before its count-up starts).
    int32_t DrawnMoney() const { return drawnMoney_; }
    // Shown: 0 closed (caption "OPEN"), 1 opening, 2 done (caption "DONE").
    int Phase() const { return phase_; }

    void OnCreate() override;
    void OnFrame() override;

    // One, or an entry of raysCounts when its chance hits (tried in order); the runtime's
    // real-number generator draws.
    int32_t RandomRaysCount() const;

  private:
    bool Open();
    void Close();
    float MoneyDuration(int32_t rays) const;
    Sequence ChestOpening();
    Sequence CalculateMoney(float duration);
    void ApllyBuffs(int32_t count);
    void ShowRay(int32_t index);
    void ShowButton(const std::string& caption);
    void CreditMoney();
    BuffController* Controller() const;

    int32_t waiting_ = 0;
    int32_t drawnMoney_ = 0;
    bool credited_ = true;
    int phase_ = 0;
    Vec2 lidRest_{0.0f, 0.0f};
    SequenceHandle opening_;
    SequenceHandle counting_;
};

}  // namespace gw
