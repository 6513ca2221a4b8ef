#pragma once
// Experience up: expGainModifBuff = the Monocle talent + the level's value (8, 16, 24, 32
// per cent). Each level replaces the modifier; the values do not add
// up over levels.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class GainExpBuff : public Buff {
  public:
    std::array<int32_t, 4> expModificator{8, 16, 24, 32};

    const std::string& GetDescription() override;
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
