#pragma once
// The filler card: offered in the places no other card can fill, and given by a chest
// when no taken ability can rise. Taking it credits a random amount of money; it never
// takes a slot and stays at level 0, so it can be taken any number of times.
//
// Each card shows its own amount (drawn when the card's text is asked for, gold modifier
// included), and taking a card pays the amount that card showed: the money is credited
// through PlayerData, which applies the gold modifier there, so it is drawn here without
// it and applied once. A chest pays the amount last drawn, or a fresh draw if none was.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class MoneyBuff : public Buff {
  public:
    int32_t minMoney = 30;    // included
    int32_t maxMoney = 90;    // excluded
    int32_t randomMoney = 0;  // the amount last drawn, gold modifier included (as shown)

    const std::string& GetDescription() override;
    void ReadContent(const ContentNode& root) override;
    void ShownOnCard(int place) override;
    void TakenFromCard(int place) override;

    // The amount a take pays before PlayerData's gold modifier.
    int32_t DrawnMoney() const { return drawnMoney_; }

  protected:
    void Activate() override {}
    void LevelUpActivate() override;

  private:
    void CalculateMoney();

    int32_t drawnMoney_ = 0;
    std::array<int32_t, 3> cardDrawn_{};
    std::array<int32_t, 3> cardShown_{};
};

}  // namespace gw
