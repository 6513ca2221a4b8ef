#pragma once
// Saws: once taken, a ring of spinning saws circles the character and hurts every enemy a
// blade passes through. Each level adds a blade, widens the ring and speeds it up:
//   level        1     2     3     4
//   blades       2     3     4     5      evenly spaced, 1.5 ring units out, facing out
//   ring scale   1     1.2   1.4   1.6    (× the size modifier; blades scale with it)
//   turning     120   160   200   240     degrees per second
//   damage       10    30    45    55     per entry of an enemy into a blade
// The ring follows the character every physics step. The ability has no activation and
// ignores the cooldown modifier. An upgrade re-spaces the blades for the new count,
// relative to the ring's current angle.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"
#include "abilities/Saw.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HandleRing.h"

namespace gw {

class SawsBuff : public Buff {
  public:
    std::array<int32_t, 4> damage{10, 30, 45, 55};
    std::array<float, 4> radius{1.0f, 1.2f, 1.4f, 1.6f};
    std::array<int32_t, 4> countSaws{2, 3, 4, 5};
    std::array<float, 4> speeds{120.0f, 160.0f, 200.0f, 240.0f};
    Handle<GameObject> sawsTransform;  // the ring holder; the saws are its children
    HandleRing<Saw> saws;              // at least as many as the largest count
    float speed = 0.0f;                // the ring's current turning speed, degrees per second
    bool isRotating = false;
    float ringRadius = 1.5f;  // of the blades' circle, in ring units
    float sawRadius = 0.45f;  // of a blade's touch volume, in ring units
    float bladeSpeed = 360.0f;

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void SetUpPools(const AbilitySetUp& setUp) override;
    void OnStart() override;
    void OnStep() override;
    void Reset() override;

  protected:
    void Activate() override {}  // the ring runs by itself
    void LevelUpActivate() override;
    void CalculateCooldown() override;
    void BattleEnded() override;

  private:
    void CalculateData();
    void HideSaws();
};

}  // namespace gw
