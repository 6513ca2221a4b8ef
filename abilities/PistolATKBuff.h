#pragma once
// Pistol damage up: every pistol in the arms gets the level's bonus damage (6, 12, 18, 24).
// Only the selected gun's three upgrades take part in a battle; the level's value replaces
// the gun's previous bonus of that kind on every pistol the arms hold (and leaves other
// guns alone). No slot, no cooldown, no tick.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class PistolATKBuff : public Buff {
  public:
    std::array<int32_t, 4> plusDamage{6, 12, 18, 24};

    const std::string& GetDescription() override;
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
