#include "abilities/MoneyBuff.h"

#include "core/GlobalVar.h"
#include "player/Player.h"
#include "player/PlayerData.h"

namespace gw {

void MoneyBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    minMoney = levels.Int("minMoney", 0, 1000000);
    maxMoney = levels.Int("maxMoney", 1, 1000000);
    if (levels.Has("minMoney") && levels.Has("maxMoney") && maxMoney <= minMoney) {
        levels.Fail("maxMoney", "expected more than minMoney (the draw excludes maxMoney)");
    }
}

void MoneyBuff::CalculateMoney() {
    drawnMoney_ = GlobalVar::Random(minMoney, maxMoney);
    randomMoney = drawnMoney_;
    GlobalVar::CheckModificator(randomMoney, GlobalVar::goldGainModifBuff, MathAction::Plus);
}

const std::string& MoneyBuff::GetDescription() {
    // Every request draws anew: each card that shows the filler has its own amount.
    CalculateMoney();
    return FillValue(DescriptionFor(0), std::to_string(randomMoney));
}

void MoneyBuff::ShownOnCard(int place) {
    if (place >= 0 && place < static_cast<int>(cardDrawn_.size())) {
        cardDrawn_[static_cast<size_t>(place)] = drawnMoney_;
        cardShown_[static_cast<size_t>(place)] = randomMoney;
    }
}

void MoneyBuff::TakenFromCard(int place) {
    // Pay what the tapped card showed, not the last amount drawn.
    if (place >= 0 && place < static_cast<int>(cardDrawn_.size()) &&
        cardDrawn_[static_cast<size_t>(place)] >= minMoney) {
        drawnMoney_ = cardDrawn_[static_cast<size_t>(place)];
        randomMoney = cardShown_[static_cast<size_t>(place)];
    }
}

void MoneyBuff::LevelUpActivate() {
    if (drawnMoney_ < minMoney) {
        CalculateMoney();
    }
    if (const Player* player = Player::instance.Get()) {
        if (PlayerData* data = player->GetPlayerData()) {
            data->TakeMoneyBuff(drawnMoney_);
        }
    }
    // The level stays 0: the filler is never used up.
}

}  // namespace gw
