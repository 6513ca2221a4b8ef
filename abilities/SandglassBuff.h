#pragma once
// Cooldowns down: reducesCDModifBuff = the Sandglass talent + the level's value (8, 16,
// 24, 32 per cent); then every ability with a reducible cooldown recomputes it
// (OnReducesCDModifBuff).

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class SandglassBuff : public Buff {
  public:
    std::array<int32_t, 4> reduceCDPercentage{8, 16, 24, 32};

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
