#pragma once
// Timed effects that sit on one enemy and act on it every physics step until their time is
// up. The enemy owns them (shared pointers in its three lists); a source creates a fresh
// one for every enemy it touches and hands it over with Apply.
//
// Usage:
//   auto burn = std::make_shared<CocktailDebuff>(tickDamage);
//   burn->Apply(enemy);   // replaces a running "Cocktail" burn on that enemy
//
// Two effects with the same Name() replace each other; different names stack.

#include <cstdint>
#include <memory>
#include <string_view>

namespace gw {

class Enemy;

class Debuff : public std::enable_shared_from_this<Debuff> {
  public:
    virtual ~Debuff() = default;

    float duration = 0.0f;   // seconds the effect lasts
    float elapsed = 0.0f;    // seconds it has run
    Enemy* enemy = nullptr;  // the enemy that owns this effect; set by Apply

    virtual std::string_view Name() const = 0;
    // Binds to `target` and gives it this effect. The effect must be held by a shared
    // pointer (make_shared), because the enemy keeps it.
    virtual void Apply(Enemy& target);
    virtual void Remove();
    // One step; the frame time is the physics step's.
    virtual void Update();
};

// A burn: `myTickDamage` of Fire damage every `tickRate` seconds for `duration` seconds.
// The tick is tested before the lifetime, so the tick due in the last step is still dealt.
class BurnDebuff : public Debuff {
  public:
    int32_t myTickDamage = 0;
    float tickElapsed = 0.0f;  // the burn's own tick timer, apart from the lifetime
    float tickRate = 0.5f;

    void Update() override;
    void Remove() override;

  protected:
    explicit BurnDebuff(int32_t tickDamage);
};

// The fire spot a thrown cocktail leaves.
class CocktailDebuff final : public BurnDebuff {
  public:
    explicit CocktailDebuff(int32_t tickDamage) : BurnDebuff(tickDamage) {}
    std::string_view Name() const override { return "Cocktail"; }
};

// The burning trail of the fire boots.
class FireBootsDebuff final : public BurnDebuff {
  public:
    explicit FireBootsDebuff(int32_t tickDamage) : BurnDebuff(tickDamage) {}
    std::string_view Name() const override { return "FireBoots"; }
};

}  // namespace gw
