#pragma once
// Pistol fire interval down by the level's share (15, 25, 35, 45 per cent of the interval
// before ability bonuses).
// Only the selected gun's three upgrades take part in a battle; the level's value replaces
// the gun's previous bonus of that kind on every pistol the arms hold (and leaves other
// guns alone). No slot, no cooldown, no tick.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class PistolASPDBuff : public Buff {
  public:
    std::array<int32_t, 4> percentageASPD{15, 25, 35, 45};

    const std::string& GetDescription() override;
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
