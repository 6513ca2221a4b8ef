#pragma once
// Arrows pierce more: the level's extra enemies per arrow (2, 4, 6, 8).
// Only the selected gun's three upgrades take part in a battle; the level's value replaces
// the gun's previous bonus of that kind on every crossbow the arms hold (and leaves other
// guns alone). No slot, no cooldown, no tick.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class CrossbowPierceBuff : public Buff {
  public:
    std::array<int32_t, 4> extraPierce{2, 4, 6, 8};

    const std::string& GetDescription() override;
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
