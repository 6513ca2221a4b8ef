/*
 * Keeps the working levels in talentLevel and the matching values in GlobalVar::talentModifs, and
 * redraws the panel from them. LoadData fills both from the save record and has to run first,
 * since a purchase is ignored while talentLevel is empty. Buying and refunding change the working
 * state, copy it into the record, then let LobbyManager move the money, and redraw last.
 */
#include "lobby/TalentsUI.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GlobalVar.h"
#include "core/SaveData.h"
#include "lobby/LobbyManager.h"
#include "lobby/PowerUpUI.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace gw {
namespace {

// Points into the manager's own record, so writes through it change what gets saved. Null while
// there is no manager, which callers must check.
SaveData* Record() {
    GameManager* boot = GameManager::instance.Get();
    return boot ? &boot->saveData : nullptr;
}

// The search resumes behind the inserted text, so a replacement that contains the token is not
// expanded again. The token must not be empty, or the search would keep finding a match.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

std::string TalentsUI::DetailText(int talent, int32_t shown, int32_t top) const {
    const PowerUpUI* card = talent >= 0 && talent < static_cast<int>(powerUpUi.size())
                                ? powerUpUi[static_cast<size_t>(talent)].Get()
                                : nullptr;
    if (!card) {
        return "null";
    }
    std::string text = card->description;
    // The inserted numbers hold no braces, so filling {0} cannot create a new {1}.
    ReplaceAll(text, "{0}", std::to_string(shown));
    ReplaceAll(text, "{1}", std::to_string(top));
    return text;
}

void TalentsUI::LoadData() {
    // Default values stand in for the record when there is no manager.
    const SaveData fresh;
    const SaveData* record = Record();
    const SaveData& stored = record ? *record : fresh;
    GlobalVar::talentMoneySpent = stored.talentMoneySpent;
    const size_t k = stored.talentLevel.size();
    talentLevel.assign(k, 0);
    // Sized to the longer of the two lists, so both the loop below and a later purchase of any
    // card write within it.
    GlobalVar::talentModifs.assign(std::max(k, powerUpUi.size()), 0);
    for (size_t i = 0; i < k; ++i) {
        const int32_t level = stored.talentLevel[i];
        const PowerUpUI* card = i < powerUpUi.size() ? powerUpUi[i].Get() : nullptr;
        // A stored level without a card gets top 0 and is therefore dropped to 0.
        const int32_t top = card ? card->TopLevel() : 0;
        // A stored level past the card's top (a table cut short, an edited file) is held to
        // it, so it never reads past the card's values.
        talentLevel[i] = std::clamp(level, 0, top);
        if (talentLevel[i] != level) {
            Log::Warning("talents: stored level " + std::to_string(level) + " of talent " +
                         std::to_string(i) + " is outside 0.." + std::to_string(top) + "; using " +
                         std::to_string(talentLevel[i]));
        }
        if (talentLevel[i] > 0 && card) {
            // Levels count from 1 and values from 0: level 3 takes values[2].
            GlobalVar::talentModifs[i] = card->values[static_cast<size_t>(talentLevel[i] - 1)];
        }
    }
    // Comes last because the stars and the price are drawn from the levels set above.
    DefaultSelect();
}

// Select only draws, so the talent that the buy button acts on is set here as well; the two must
// name the same card.
void TalentsUI::DefaultSelect() {
    curTalent = TalentsEnum::DamageUp;
    UpdateStars();
    Select(0);
}

void TalentsUI::UpdateStars() {
    // Bounded by both lists, as the number of levels comes from the save record and not from the
    // cards.
    for (size_t i = 0; i < powerUpUi.size() && i < talentLevel.size(); ++i) {
        if (PowerUpUI* card = powerUpUi[i].Get()) {
            card->UpdateStars(talentLevel[i], starOn, starOff);
        }
    }
}

// Fills the detail area for one card. An index out of range, a missing card or a card without
// values leaves the area as it was.
void TalentsUI::Select(int value) {
    if (value < 0 || value >= static_cast<int>(powerUpUi.size())) {
        return;
    }
    PowerUpUI* card = powerUpUi[static_cast<size_t>(value)].Get();
    if (!card || card->values.empty()) {
        return;
    }
    const auto n = static_cast<int32_t>(card->values.size());
    const int32_t level = static_cast<size_t>(value) < talentLevel.size()
                              ? talentLevel[static_cast<size_t>(value)]
                              : 0;
    if (Label* title = titleSelected.Get()) {
        title->SetText(card->title);
    }
    if (Image* icon = iconSelected.Get()) {
        icon->sprite = card->icon.sprite;
        icon->color = card->icon.color;
    }
    if (RectTransform* frame = selectedImage.Get()) {
        // One frame serves all the cards: it is moved under the selected one and set back to a
        // zero offset there.
        frame->transform().SetParent(&card->transform(), false);
        frame->anchoredPosition = {0.0f, 0.0f};
    }
    // Shows what the next purchase gives. With five values, level 2 shows values[2], the value of
    // level 3; at level 5 the index stays at 4, the top value.
    const int32_t idx = level < n ? level : n - 1;
    if (Label* description = descriptionSelected.Get()) {
        description->SetText(
            DetailText(value, card->values[static_cast<size_t>(idx)], card->ReturnMaxValue()));
    }
    if (Label* cost = costSelected.Get()) {
        // The price is read only below the top level, where idx equals level and cost[idx] buys
        // the next one.
        cost->SetText(level < n ? std::to_string(card->cost[static_cast<size_t>(idx)]) : "MAX");
    }
}

void TalentsUI::OnClickTalentButton(int number) {
    // Checked before the cast below, so curTalent always gets a valid card index here.
    if (number < 0 || number >= static_cast<int>(powerUpUi.size())) {
        return;
    }
    Select(number);
    curTalent = static_cast<TalentsEnum>(number);
}

// Buys one level of the selected talent. At level 2 it charges cost[2], sets the bonus to
// values[2] and raises the level to 3.
void TalentsUI::OnClickBuyButton() {
    const auto i = static_cast<size_t>(curTalent);
    PowerUpUI* card = i < powerUpUi.size() ? powerUpUi[i].Get() : nullptr;
    LobbyManager* lobby = LobbyManager::instance.Get();
    if (!card || !lobby || i >= talentLevel.size()) {
        return;
    }
    const int32_t level = talentLevel[i];
    if (level >= card->TopLevel()) {
        return;  // the top level: nothing more to buy
    }
    const int32_t price = card->cost[static_cast<size_t>(level)];
    // Tested before any state changes, so a refused purchase has nothing to undo.
    if (GlobalVar::money < price) {
        lobby->ChangeMoney(price, MathAction::Minus);  // refused: nothing changes, it says so
        return;
    }
    GlobalVar::talentModifs[i] = card->values[static_cast<size_t>(level)];
    GlobalVar::talentMoneySpent += price;
    talentLevel[i] = level + 1;
    // The level and the sum spent go into the record first, so the bank's write carries
    // all three at once.
    SaveBuy(static_cast<int>(i));
    lobby->ChangeMoney(price, MathAction::Minus);
    // Redrawn after the level has risen, so the detail area shows the following level's value and
    // price, or "MAX".
    Select(static_cast<int>(i));
    UpdateStars();
}

// Pays back the whole sum spent and clears every talent: two purchases of 100 and 250 return 350.
void TalentsUI::OnClickRefundButton() {
    LobbyManager* lobby = LobbyManager::instance.Get();
    if (!lobby) {
        return;
    }
    // Copied before the global is cleared, since the payment below still needs it.
    const int32_t spent = GlobalVar::talentMoneySpent;
    GlobalVar::talentMoneySpent = 0;
    std::fill(talentLevel.begin(), talentLevel.end(), 0);
    std::fill(GlobalVar::talentModifs.begin(), GlobalVar::talentModifs.end(), 0);
    // Cleared levels go into the record first, so the bank's write carries them: a refund
    // is never paid twice nor paid while the levels stay.
    SaveRefund();
    lobby->ChangeMoney(spent, MathAction::Plus);
    // Returns to the first card and redraws stars and price from the cleared levels.
    DefaultSelect();
}

// Both copy the working state into the save record; the write that follows is the bank's.
void TalentsUI::SaveBuy(int i) {
    // Without a manager, or for a talent the record has no slot for, the purchase stays in the
    // working state alone.
    SaveData* record = Record();
    if (!record || i < 0 || static_cast<size_t>(i) >= record->talentLevel.size()) {
        return;
    }
    record->talentLevel[static_cast<size_t>(i)] = talentLevel[static_cast<size_t>(i)];
    record->talentMoneySpent = GlobalVar::talentMoneySpent;
}

void TalentsUI::SaveRefund() {
    SaveData* record = Record();
    if (!record) {
        return;
    }
    record->talentMoneySpent = 0;
    // Copies levels that the caller has already set to 0, so it must run after they are cleared.
    for (size_t i = 0; i < record->talentLevel.size() && i < talentLevel.size(); ++i) {
        record->talentLevel[i] = talentLevel[i];
    }
}

}  // namespace gw
