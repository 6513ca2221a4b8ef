#pragma once
// Heals a share of the maximum health on its own cooldown: (maximum × the level's factor,
// cut to a whole number) − maximum, that is 1, 2, 3 or 5 per cent, while health is below
// its maximum. The cooldown is the content's, less the cooldown modifier, never below the
// floor; the first heal comes with the first tick after the card.

#include <array>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class RecoveryBuff : public Buff {
  public:
    std::array<float, 4> restoresHp{1.01f, 1.02f, 1.03f, 1.05f};

    const std::string& GetDescription() override;
    void ReadContent(const ContentNode& root) override;
    void OnStart() override;

  protected:
    void Activate() override;
    void CalculateCooldown() override;
};

}  // namespace gw
