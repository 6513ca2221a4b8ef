#pragma once
// All damage up: damageUpModifBuff = the DamageUp talent + the level's value (10, 20, 30,
// 40 per cent). Each level replaces the modifier; the values do not add
// up over levels.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class DamageUpBuff : public Buff {
  public:
    std::array<int32_t, 4> damageModificator{10, 20, 30, 40};

    const std::string& GetDescription() override;
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
