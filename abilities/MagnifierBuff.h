#pragma once
// Ability area and projectile size up: sizeAbilityModifBuff = the Magnifier talent + the
// level's value (10, 20, 30, 40 per cent); then every active ability recomputes its sizes
// (OnSizeAbilityModifBuff). Its reset (the character's death) puts the modifier to 0.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class MagnifierBuff : public Buff {
  public:
    std::array<int32_t, 4> areaSize{10, 20, 30, 40};

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void Reset() override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
