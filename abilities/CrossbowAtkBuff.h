#pragma once
// Crossbow damage up: every arrow gets the level's bonus damage (11, 22, 33, 44).
// Only the selected gun's three upgrades take part in a battle; the level's value replaces
// the gun's previous bonus of that kind on every crossbow the arms hold (and leaves other
// guns alone). No slot, no cooldown, no tick.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class CrossbowAtkBuff : public Buff {
  public:
    std::array<int32_t, 4> plusDamage{11, 22, 33, 44};

    const std::string& GetDescription() override;
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
