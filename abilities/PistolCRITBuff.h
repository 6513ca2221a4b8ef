#pragma once
// Pistol critical hits: a quarter of the shots hit for the level's multiplier (2, 3, 4,
// 5), raised by the armory's third bonus.
// Only the selected gun's three upgrades take part in a battle; the level's value replaces
// the gun's previous bonus of that kind on every pistol the arms hold (and leaves other
// guns alone). No slot, no cooldown, no tick.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class PistolCRITBuff : public Buff {
  public:
    std::array<float, 4> critMultiplier{2.0f, 3.0f, 4.0f, 5.0f};

    const std::string& GetDescription() override;
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
