/*
 * Takes collected chests one at a time through a modal screen. Show counts a chest in waiting_ and
 * Open starts it once the pause is granted; a refused chest stays counted until OnFrame or Close
 * tries again. The first press runs ChestOpening, which lights the rays and starts CalculateMoney
 * beside it; that sequence pays the money, applies the buffs and brings the button back, so the
 * next press reaches Close. isOpen and phase_ tell the press handler which stage it is in.
 */
#include "world/LevelChest.h"

#include <algorithm>

#include "abilities/AbilityBox.h"
#include "abilities/BuffController.h"
#include "core/GamePause.h"
#include "core/GlobalVar.h"
#include "platform/input/Input.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "player/Player.h"
#include "player/PlayerData.h"

namespace gw {

void LevelChest::OnCreate() {
    if (RectTransform* lid = chestLid.Get()) {
        // Both lid positions are computed from this one, so repeated openings never add up the
        // offset.
        lidRest_ = lid->anchoredPosition;
    }
}

BuffController* LevelChest::Controller() const {
    if (BuffController* own = controller.Get()) {
        return own;
    }
    const Player* player = Player::instance.Get();
    return player ? player->GetBuffController() : nullptr;
}

bool LevelChest::IsShown() const {
    const GameObject* panel = levelChestPanel.Get();
    return panel && panel->ActiveSelf();
}

void LevelChest::Show() {
    // Busy with another chest, or the card menu is open: this chest waits its turn.
    ++waiting_;
    if (IsShown() || GamePause::BattleOver()) {
        return;
    }
    if (Open()) {
        --waiting_;
    }
}

bool LevelChest::Open() {
    // The pause is taken before anything else changes, so a refusal leaves the screen as it was
    // and the caller keeps the chest counted.
    if (!GamePause::Hold(PauseHolder::LevelChest)) {
        return false;
    }
    isOpen = true;
    phase_ = 0;
    if (GameObject* panel = levelChestPanel.Get()) {
        panel->SetActive(true);
    }
    if (GameObject* rain = moneyRain.Get()) {
        rain->SetActive(false);
    }
    if (Image* picture = chestImage.Get()) {
        picture->sprite = chestSprites[0];
    }
    if (RectTransform* lid = chestLid.Get()) {
        lid->anchoredPosition = lidRest_;
    }
    ShowButton(openText);
    chestMoney = 0;
    drawnMoney_ = 0;
    // Nothing is drawn yet, so a battle ending before the count-up starts has no sum to pay.
    credited_ = true;
    UpdateMoneyText(0);
    for (const Handle<GameObject>& ray : raysGO) {
        if (GameObject* object = ray.Get()) {
            object->SetActive(false);
        }
    }
    for (const Handle<AbilityIcon>& icon : raysIcons) {
        if (AbilityIcon* image = icon.Get()) {
            image->SetIcon(transparent);
        }
    }
    return true;
}

void LevelChest::OnClickOpenButton() {
    if (!IsShown()) {
        return;
    }
    const GameObject* button = openButtonGO.Get();
    if (button && !button->ActiveSelf()) {
        return;  // the opening runs: the hidden button cannot start it twice
    }
    if (isOpen) {
        // With no button object to hide, this check alone stops a second press from starting the
        // opening again.
        if (phase_ == 0) {
            phase_ = 1;
            opening_ = StartSequence(ChestOpening());
        }
        return;
    }
    Close();
}

void LevelChest::Close() {
    if (GameObject* panel = levelChestPanel.Get()) {
        panel->SetActive(false);
    }
    phase_ = 0;
    // The next chest in line opens at once, without easing the battle in between.
    if (waiting_ > 0 && !GamePause::BattleOver()) {
        // The chest leaves the line before Open and is put back if the pause is refused, so it is
        // neither lost nor opened twice.
        --waiting_;
        GamePause::Release(PauseHolder::LevelChest);
        if (!Open()) {
            ++waiting_;
        }
        return;
    }
    GamePause::Release(PauseHolder::LevelChest);
}

void LevelChest::CloseForBattleEnd() {
    // Both sequences stop first, so neither can resume on the closed screen. The drawn sum is then
    // paid if it is still owed; upgrades not yet applied are dropped.
    StopSequence(opening_);
    StopSequence(counting_);
    CreditMoney();
    waiting_ = 0;
    isOpen = false;
    phase_ = 0;
    if (GameObject* panel = levelChestPanel.Get()) {
        panel->SetActive(false);
    }
    GamePause::Release(PauseHolder::LevelChest);
}

void LevelChest::OnFrame() {
    if (!IsShown()) {
        // A chest that waited for the card menu opens once the menu has closed.
        if (waiting_ > 0 && !GamePause::BattleOver() &&
            GamePause::ModalFree(PauseHolder::LevelChest) && Open()) {
            --waiting_;
        }
        return;
    }
    // The pause panel above takes the keys while it shows.
    if (GamePause::IsHeld(PauseHolder::PausePanel)) {
        return;
    }
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) {
        OnClickOpenButton();
    }
}

// Each entry gets its own draw, so a later one counts only after the earlier ones miss. With
// chances 0.1 and 0.25 and uniform draws, five rays come up 10% of the time, three 0.9 * 0.25 =
// 22.5%, and one the remaining 67.5%.
int32_t LevelChest::RandomRaysCount() const {
    for (size_t i = 0; i < raysChance.size(); ++i) {
        if (Random::Value() < raysChance[i]) {
            return raysCounts[i];
        }
    }
    return 1;
}

float LevelChest::MoneyDuration(int32_t rays) const {
    if (rays == 5) {
        return moneyDurations[0];
    }
    if (rays == 3) {
        return moneyDurations[1];
    }
    return moneyDurations[2];
}

void LevelChest::ShowRay(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(raysGO.size())) {
        if (GameObject* ray = raysGO[static_cast<size_t>(index)].Get()) {
            ray->SetActive(true);
        }
    }
}

void LevelChest::ShowButton(const std::string& caption) {
    if (GameObject* button = openButtonGO.Get()) {
        button->SetActive(true);
    }
    if (Label* label = openButtonTMP.Get()) {
        label->SetText(caption);
    }
}

Sequence LevelChest::ChestOpening() {
    if (GameObject* button = openButtonGO.Get()) {
        button->SetActive(false);
    }
    if (Image* picture = chestImage.Get()) {
        picture->sprite = chestSprites[1];
    }
    if (RectTransform* lid = chestLid.Get()) {
        lid->anchoredPosition = lidRest_ + lidOpenOffset;
    }
    if (GameObject* rain = moneyRain.Get()) {
        rain->SetActive(true);
    }
    randomRays = RandomRaysCount();
    co_await WaitRealSeconds(0.5);
    // The count-up runs alongside the rays and reads randomRays again when it ends, so the count
    // must be drawn before this.
    counting_ = StartSequence(CalculateMoney(MoneyDuration(randomRays)));
    ShowRay(0);
    co_await WaitRealSeconds(1.0);
    if (randomRays < 2) {
        co_return;
    }
    // Rays after the first appear in pairs: a count of 5 shows 1 and 2, then 3 and 4. An even
    // count would light one ray too many, so raysCounts should hold odd numbers.
    for (int32_t i = 1; i < randomRays; i += 2) {
        ShowRay(i);
        ShowRay(i + 1);
        co_await WaitRealSeconds(1.0);
    }
}

Sequence LevelChest::CalculateMoney(float duration) {
    float t = 0.0f;
    chestMoney = 0;
    drawnMoney_ = GlobalVar::Random(minMoney, maxMoney);
    // From here until CreditMoney runs the sum is owed, even if the battle ends halfway through
    // the count.
    credited_ = false;
    // The floor keeps a zero duration from dividing by zero.
    const float d = std::max(duration, 0.001f);
    while (t < 1.0f) {
        t += Time::UnscaledDeltaTime() / d;
        // A draw of 300 over 5 seconds reads 150 after 2.5 seconds; the clamp stops a long last
        // frame from overshooting.
        chestMoney =
            static_cast<int32_t>(static_cast<float>(drawnMoney_) * std::clamp(t, 0.0f, 1.0f));
        UpdateMoneyText(chestMoney);
        co_await WaitRealSeconds(0.0);
    }
    chestMoney = drawnMoney_;
    UpdateMoneyText(chestMoney);
    CreditMoney();
    co_await WaitRealSeconds(1.0);
    ApllyBuffs(randomRays);
    ShowButton(doneText);
    // Clearing this sends the next press to Close instead of the opening branch. The upgrades are
    // already applied by then, so closing cannot skip them.
    isOpen = false;
    phase_ = 2;
}

void LevelChest::CreditMoney() {
    if (credited_) {
        return;
    }
    // Set before paying, so the end of the count-up and the end of the battle cannot both pay the
    // same draw.
    credited_ = true;
    if (const Player* player = Player::instance.Get()) {
        if (PlayerData* data = player->GetPlayerData()) {
            data->PickUpMoney(drawnMoney_, 0);
        }
    }
}

void LevelChest::ApllyBuffs(int32_t count) {
    BuffController* buffs = Controller();
    if (count <= 0 || !buffs) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        Buff* buff = buffs->ReturnRandomUpgradableBuff();
        if (!buff) {
            // This ray keeps the transparent icon that Open gave it, and the remaining rays still
            // get their draw.
            continue;
        }
        // A filler such as the money card draws its amount when it is shown; the ray shows
        // it, so it draws here.
        if (buff->buffType == BuffType::Other) {
            buff->GetDescription();
        }
        buffs->ActivateBuff(*buff);
        // A ray without an icon slot still grants its buff; only the picture is skipped.
        if (i < static_cast<int32_t>(raysIcons.size())) {
            if (AbilityIcon* icon = raysIcons[static_cast<size_t>(i)].Get()) {
                icon->SetIcon(buff->icon);
            }
        }
    }
}

void LevelChest::UpdateMoneyText(int32_t money) {
    if (Label* label = chestMoneyTMP.Get()) {
        label->SetText(std::to_string(money));
    }
}

}  // namespace gw
