#pragma once
// More shotgun pellets: the level's number of extra pellets (1, 2, 3, 4).
// Only the selected gun's three upgrades take part in a battle; the level's value replaces
// the gun's previous bonus of that kind on every shotgun the arms hold (and leaves other
// guns alone). No slot, no cooldown, no tick.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class ShotgunAmmoBuff : public Buff {
  public:
    std::array<int32_t, 4> ammo{1, 2, 3, 4};

    const std::string& GetDescription() override;
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
