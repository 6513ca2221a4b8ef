#pragma once
// Shared set-up of the ability tests: the shared state as a new battle finds it, the
// shipped ability content, and small stand-in abilities whose kind and level a test sets
// freely (the draw depends only on kinds, levels and slots).

#include <cstdint>
#include <string>
#include <vector>

#include "abilities/Buff.h"
#include "abilities/BuffContent.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/runtime/Component.h"
#include "scenes/BattleAbilities.h"
#include "scenes/Hud.h"

namespace gw {

class BuffController;
class BuffUI;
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

// Gives `buff` the shipped content called `name` and makes its pools under `pools`, as the
// battle builder does, projectiles and volumes on the test projectile layer; throws when
// nothing of that name is shipped.
void ReadyShipped(Buff& buff, const std::string& name, Runtime& runtime, GameObject& pools,
                  uint32_t enemyMask);

// An ability that does nothing but count its firings.
class FakeBuff : public Buff {
  public:
    int fired = 0;
    const std::string& GetDescription() override {
        description = "fake " + abilityTitle;
        return description;
    }
    std::string description;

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

// A character with every shipped ability, the card menu and its icon lines on a HUD, the
// controller in the hub, started (one frame run), statics as a new battle finds them.
struct AbilityBattle {
    explicit AbilityBattle(uint32_t seed = 7, std::vector<int32_t> talents = {});
    ~AbilityBattle();

    Buff& Find(const std::string& name) const;
    template <class T>
    T& Get(const std::string& name) const {
        return dynamic_cast<T&>(Find(name));
    }
    // Frames of one physics step (0.02 s) each.
    void Step(int frames = 1) { world.Step(frames); }
    // The texts on the three cards.
    std::vector<std::string> CardTexts() const;
    std::vector<std::string> CardTitles() const;

    playertest::World world;
    playertest::Character character;
    BattleHud hud;
    BattleAbilityObjects made;
    BuffController* controller = nullptr;
    BuffUI* ui = nullptr;
};

}  // namespace abilitytest
}  // namespace gw
