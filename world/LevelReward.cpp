#include "world/LevelReward.h"

#include <limits>

#include "core/GameManager.h"
#include "core/GlobalVar.h"
#include "core/LevelManager.h"
#include "core/SaveManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "player/PickUpCollector.h"
#include "player/Player.h"
#include "world/RewardBlock.h"
#include "world/RunSummary.h"

namespace gw {
namespace {

int32_t AddClamped(int64_t a, int64_t b) {
    const int64_t sum = a + b;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum > kMax ? kMax : (sum < kMin ? kMin : sum));
}

}  // namespace

void LevelReward::ShowPanel(bool isComplete) {
    if (started_) {
        return;
    }
    started_ = true;
    if (Label* title = completeTMP.Get()) {
        title->SetText(isComplete ? completeText : failedText);
        title->SetColor(isComplete ? completeColor : failedColor);
    }
    if (Label* time = timeTMP.Get()) {
        const Label* clock = timerTMP.Get();
        time->SetText(clock ? clock->GetText() : std::string());
    }
    if (Label* kills = killsTMP.Get()) {
        kills->SetText(std::to_string(GlobalVar::levelKills));
    }
    if (Label* level = playerLevelTMP.Get()) {
        level->SetText(levelText + std::to_string(GlobalVar::playerLevel));
    }
    // The summary agrees with the panel's kills: both are the battle as it ended.
    if (RunSummary* summary = runSummary.Get()) {
        summary->Fill();
    }
    StartSequence(ShowEndPanel(isComplete, startDelay));
}

Sequence LevelReward::ShowEndPanel(bool isComplete, float delay) {
    if (GameObject* hud = levelPanel.Get()) {
        hud->SetActive(false);
    }
    // Game time: after a give-up this overlaps the eased resume.
    co_await WaitSeconds(delay);
    if (LevelManager* level = LevelManager::instance.Get()) {
        level->JoystickEnable(false);
    }
    if (GameObject* panel = endPanel.Get()) {
        panel->SetActive(true);
    }
    CalculateMoney(isComplete);
}

void LevelReward::CalculateMoney(bool isComplete) {
    if (isComplete) {
        CreateRewardBlock(moneyIcon, winReward);
    }
    CreateRewardBlock(moneyIcon, GlobalVar::levelRewardedMoney);
    const int32_t total = isComplete ? AddClamped(winReward, GlobalVar::levelRewardedMoney)
                                     : GlobalVar::levelRewardedMoney;
    SaveMoney(total);
}

void LevelReward::CreateRewardBlock(const std::string& sprite, int32_t count) {
    GameObject* parent = content.Get();
    if (!parent || !rewardBlockPrefab) {
        return;
    }
    GameObject& line = gameObject().runtime().Instantiate(rewardBlockPrefab, &parent->transform());
    if (RewardBlock* block = line.GetComponent<RewardBlock>()) {
        if (Image* image = block->icon.Get()) {
            image->sprite = sprite;
            image->color = moneyIconColor;
        }
        if (Label* label = block->count.Get()) {
            label->SetText(std::to_string(count));  // full digits, never abbreviated
        }
    }
}

void LevelReward::SaveMoney(int32_t totalMoney) {
    paidTotal_ = totalMoney;
    // The sum is final: a coin still flying in would be collected and never banked.
    if (const Player* player = Player::instance.Get()) {
        if (PickUpCollector* magnet = player->GetPickUpCollector()) {
            magnet->StopPull();
        }
    }
    GameManager* boot = GameManager::instance.Get();
    // The save record is the bank's truth: the lobby copies it into GlobalVar::money and
    // writes every change back, so the two agree whenever the lobby ran. A battle opened
    // straight from the command line never met the lobby; adding to the record keeps the
    // stored bank instead of overwriting it with this battle's reward alone.
    const int32_t bank = boot ? boot->saveData.money : GlobalVar::money;
    GlobalVar::money = AddClamped(bank, totalMoney);
    if (boot) {
        boot->saveData.money = GlobalVar::money;
        boot->SaveData();
    }
    paid_ = true;
    ShowSaveWarning(!SaveManager::WriteProblem().empty());
}

void LevelReward::OnFrame() {
    // The boot object retries a failed write on its own; the line follows the file.
    if (paid_ && SaveManager::WriteProblem().empty() == SaveWarningShown()) {
        ShowSaveWarning(!SaveWarningShown());
    }
}

bool LevelReward::SaveWarningShown() const {
    const Label* label = saveFailedTMP.Get();
    return label && label->gameObject().ActiveSelf();
}

void LevelReward::ShowSaveWarning(bool shown) {
    Label* label = saveFailedTMP.Get();
    if (!label) {
        return;
    }
    label->SetText(saveFailedText);
    label->gameObject().SetActive(shown);
    // The stack skips a hidden row; the panel's height follows what it now holds.
    GameObject* stack = panelStack.Get();
    auto* group = stack ? stack->GetComponent<VerticalLayoutGroup>() : nullptr;
    auto* rect = stack ? stack->GetComponent<RectTransform>() : nullptr;
    if (group && rect) {
        rect->sizeDelta.y = group->PreferredHeight();
    }
}

}  // namespace gw
