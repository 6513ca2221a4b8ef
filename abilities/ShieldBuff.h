#pragma once
// A shield: a second pool of points the character's hits drain before health. Taking the
// card, and each upgrade, sets the shield full at the level's size (100, 200, 300, 450).
// After a hit the shield stops regenerating for 5 seconds of game time (counted again from
// each later hit); then it regains 5 points per tick of its cooldown until full. The pause
// stands still while the game is paused.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"
#include "platform/runtime/Sequence.h"

namespace gw {

class ShieldBuff : public Buff {
  public:
    std::array<int32_t, 4> shields{100, 200, 300, 450};
    int32_t recoveryPerTickShields = 5;
    float delayRegenerate = 5.0f;  // seconds
    bool shieldIsFull = true;
    bool isDelayTimer = false;
    float delayTimer = 0.0f;
    SequenceHandle delayCoroutine;

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void Reset() override;
    void OnStart() override;

  protected:
    void Activate() override;
    void LevelUpActivate() override;
    void CalculateCooldown() override;

  private:
    void TakeDamage();
    Sequence Delay();
};

}  // namespace gw
