#pragma once
// The Recovery talent bought in the lobby, carried into the battle: never a card. When the
// talent is above 0 the controller switches it on at battle start (at the top level, so it
// is never offered); it then heals the talent's points on each tick of its cooldown, which
// the cooldown modifier does not shorten. The character's death switches it off.

#include <string>

#include "abilities/Buff.h"

namespace gw {

class TalentRecoveryBuff : public Buff {
  public:
    const std::string& GetDescription() override { return DescriptionFor(level); }

  protected:
    void Activate() override;
    void CalculateCooldown() override;
};

}  // namespace gw
