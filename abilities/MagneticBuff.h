#pragma once
// Pickup range up: the magnet's base radius becomes the level's value (2, 3, 4, 5 world
// units), raised by the loot-range modifier there.

#include <array>
#include <string>

#include "abilities/Buff.h"

namespace gw {

class MagneticBuff : public Buff {
  public:
    std::array<float, 4> magneticRadius{2.0f, 3.0f, 4.0f, 5.0f};

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;

  protected:
    void Activate() override {}
    void LevelUpActivate() override;
};

}  // namespace gw
