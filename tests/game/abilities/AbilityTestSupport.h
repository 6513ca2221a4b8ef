#pragma once
// Shared set-up of the ability tests: the shared state as a new battle finds it, the
// shipped ability content, and small stand-in abilities whose kind and level a test sets
// freely (the draw depends only on kinds, levels and slots).

#include <cstdint>
#include <string>
#include <vector>

#include "abilities/Buff.h"
#include "abilities/BuffContent.h"
#include "platform/runtime/Component.h"

namespace gw {

class BuffController;
class Runtime;

// Reaches the parts of Buff and BuffController that only the controller calls.
struct BuffTestAccess {
    static void LevelUpActivate(Buff& buff) { buff.LevelUpActivate(); }
    static void CalculateCooldown(Buff& buff) { buff.CalculateCooldown(); }
    static void ReduceCooldown(Buff& buff, int32_t percentage, bool modif) {
        buff.ReduceCooldown(percentage, modif);
    }
    static int32_t GetLevelIndex(const Buff& buff) { return buff.GetLevelIndex(); }
    static float SizeValue(float value) { return Buff::SizeValue(value); }
};

namespace abilitytest {

// Battle-start statics (see playertest::ResetBattleStatics), no talents, nobody holding
// the pause.
void ResetAbilityStatics(uint32_t seed = 7);

// The shipped content, read once.
const AbilitiesContent& Shipped();

// An ability that does nothing but count its firings.
class FakeBuff : public Buff {
  public:
    int fired = 0;
    std::string GetDescription() override { return "fake " + abilityTitle; }

  protected:
    void Activate() override { ++fired; }
};

// Ticks `buffs` once every frame, from inside the frame (so the frame time is set).
class Ticker : public Component {
  public:
    std::vector<Buff*> buffs;
    BuffController* controller = nullptr;
    void OnFrame() override;
};

}  // namespace abilitytest
}  // namespace gw
