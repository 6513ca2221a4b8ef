#include "abilities/BuffUI.h"

#include <algorithm>
#include <cmath>

#include "abilities/BuffController.h"
#include "core/GamePause.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "core/Sounds.h"
#include "platform/input/Input.h"
#include "player/Player.h"

namespace gw {

void BuffUI::OnStart() {
    GlobalEventManager::OnPlayerLevelUp.Subscribe(*this, [this] {
        // Levels gained while a card set is shown (the debug key works behind the menu)
        // are offered when that card is taken, one set per level.
        if (!IsShown()) {
            LevelUp();
        }
    });
    lastRandomBuffs.assign(3, Handle<Buff>());
}

BuffController* BuffUI::Controller() const {
    if (BuffController* own = controller.Get()) {
        return own;
    }
    const Player* player = Player::instance.Get();
    return player ? player->GetBuffController() : nullptr;
}

bool BuffUI::IsShown() const {
    const GameObject* panel = cardBuffPanel.Get();
    return panel && panel->ActiveSelf();
}

void BuffUI::LevelUp() {
    // The chest screen is open: wait for it rather than open over it.
    if (!GamePause::Hold(PauseHolder::CardMenu)) {
        waiting_ = true;
        return;
    }
    waiting_ = false;
    ++curAbilityPointsLevel;
    ShowMenu();
    GetRandomBuffs();
    UpdateAbilityPanel();
}

void BuffUI::ShowMenu() {
    if (GameObject* panel = cardBuffPanel.Get()) {
        panel->SetActive(true);
    }
    focusedCard = 0;
    stickArmed_ = false;
    ShowFocus();
}

void BuffUI::HideMenu() {
    if (GameObject* panel = cardBuffPanel.Get()) {
        panel->SetActive(false);
    }
}

void BuffUI::GetRandomBuffs() {
    BuffController* buffs = Controller();
    lastRandomBuffs.assign(3, Handle<Buff>());
    if (!buffs) {
        return;
    }
    const std::vector<Buff*>& drawn = buffs->ReturnRandomBuffs(3);
    for (size_t i = 0; i < drawn.size() && i < lastRandomBuffs.size(); ++i) {
        lastRandomBuffs[i] = drawn[i];
    }
}

void BuffUI::UpdateAbilityPanel() {
    for (size_t i = 0; i < abilityBoxes.size(); ++i) {
        Buff* buff = i < lastRandomBuffs.size() ? lastRandomBuffs[i].Get() : nullptr;
        if (AbilityBox* box = abilityBoxes[i].Get()) {
            // A scene without the money filler may draw fewer abilities than cards.
            box->gameObject().SetActive(buff != nullptr);
        }
        if (buff) {
            UpdateAbilityBox(static_cast<int>(i), *buff);
        }
    }
    if (Label* caption = levelText.Get()) {
        caption->SetText(levelStr + std::to_string(curAbilityPointsLevel));
    }
}

void BuffUI::UpdateAbilityBox(int numberButton, Buff& buff) {
    if (AbilityBox* box = abilityBoxes[static_cast<size_t>(numberButton)].Get()) {
        box->UpdateBox(buff, AbilityTitleBoxColor(buff.buffType), starSprites);
        buff.ShownOnCard(numberButton);
    }
}

Color BuffUI::AbilityTitleBoxColor(BuffType buffType) const {
    if (titleBGColors.empty()) {
        return Color::White();
    }
    const auto index = static_cast<size_t>(GlobalVar::IntValue(buffType));
    return index < titleBGColors.size() ? titleBGColors[index] : titleBGColors.back();
}

void BuffUI::OnClickAbility(int numberButton) {
    // Only a shown card can be taken: a press left over from a closed menu, or a key for
    // a card that is not there, does nothing.
    if (!IsShown() || numberButton < 0 ||
        numberButton >= static_cast<int>(lastRandomBuffs.size())) {
        return;
    }
    Buff* buff = lastRandomBuffs[static_cast<size_t>(numberButton)].Get();
    if (!buff) {
        return;
    }
    Sounds::Play(Sfx::CardPick);
    GamePause::Release(PauseHolder::CardMenu);
    // Drop the set before taking: a card press cannot be taken twice.
    lastRandomBuffs.assign(3, Handle<Buff>());
    buff->TakenFromCard(numberButton);
    if (BuffController* buffs = Controller()) {
        buffs->ActivateBuff(*buff);
    }
    if (curAbilityPointsLevel < GlobalVar::playerLevel) {
        LevelUp();
    } else {
        HideMenu();
    }
}

void BuffUI::_Reset() {
    // A set that waited for the chest screen is not offered to a character that died.
    waiting_ = false;
    ClearAbilityLine();
    curAbilityPointsLevel = GlobalVar::playerLevel;
}

void BuffUI::AddAbilityIconOnLine(BuffType buffType, int32_t slot, const BuffIcon& icon) {
    std::vector<Handle<AbilityIcon>>* line = nullptr;
    if (buffType == BuffType::Passive) {
        line = &passiveImages;
    } else if (buffType == BuffType::Active) {
        line = &activeImages;
    }
    if (!line || slot < 0 || slot >= static_cast<int32_t>(line->size())) {
        return;
    }
    if (AbilityIcon* image = (*line)[static_cast<size_t>(slot)].Get()) {
        image->SetIcon(icon);
    }
}

void BuffUI::ClearAbilityLine() {
    for (const auto* line : {&activeImages, &passiveImages}) {
        for (const Handle<AbilityIcon>& handle : *line) {
            if (AbilityIcon* image = handle.Get()) {
                image->SetIcon(transparentSprite);
            }
        }
    }
}

void BuffUI::OnFrame() {
    if (waiting_ && GamePause::ModalFree(PauseHolder::CardMenu)) {
        LevelUp();
    }
    // The pause panel, opened over the menu, takes the keys while it shows.
    if (IsShown() && !GamePause::IsHeld(PauseHolder::PausePanel)) {
        ReadCardKeys();
    }
}

void BuffUI::ReadCardKeys() {
    const Key numbers[] = {Key::Num1, Key::Num2, Key::Num3};
    for (int i = 0; i < 3; ++i) {
        if (Input::GetKeyDown(numbers[i])) {
            OnClickAbility(i);
            return;
        }
    }
    const int cards = static_cast<int>(abilityBoxes.size());
    if (cards == 0) {
        return;
    }
    // Portrait stacks the cards, landscape sets them side by side: both pairs of arrows,
    // and the stick either way, move the highlight.
    const int step = StickStep();
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Up) || step < 0) {
        focusedCard = (focusedCard + cards - 1) % cards;
        ShowFocus();
    } else if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Down) || step > 0) {
        focusedCard = (focusedCard + 1) % cards;
        ShowFocus();
    } else if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) {
        OnClickAbility(focusedCard);
    }
}

int BuffUI::StickStep() {
    const Vec2 stick = Input::GetPadStick();
    const float ax = std::fabs(stick.x), ay = std::fabs(stick.y);
    const float push = std::max(ax, ay);
    if (push < stickRest) {
        stickArmed_ = true;
        return 0;
    }
    if (!stickArmed_ || push < stickPush) {
        return 0;
    }
    stickArmed_ = false;
    // The stronger axis decides: right and down are the next card, as the arrows are.
    if (ax >= ay) {
        return stick.x > 0.0f ? 1 : -1;
    }
    return stick.y > 0.0f ? -1 : 1;
}

void BuffUI::ShowFocus() {
    for (size_t i = 0; i < focusFrames.size(); ++i) {
        if (GameObject* frame = focusFrames[i].Get()) {
            frame->SetActive(static_cast<int32_t>(i) == focusedCard);
        }
    }
}

}  // namespace gw
