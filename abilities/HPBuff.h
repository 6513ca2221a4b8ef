#pragma once
// Maximum health up: the maximum becomes (1 + the level's value) × the base health (1, 2,
// 3, 4), and health rises by the growth.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class HPBuff : public Buff {
  public:
    std::array<int32_t, 4> maxHealth{1, 2, 3, 4};

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
