#pragma once
// Boomerang: once taken, one spinning boomerang flies without end from the character to a
// random point 8 units away, back to the character (homing on it as it moves), and out
// again. Every enemy it passes through is hurt and knocked back, again on each new entry.
//
// The ability's cooldown is not a pause between throws: it is the time of one leg, so
// cooldown reductions make the boomerang faster. Per level: damage 60/120/180/240, leg
// time −0/5/10/15 % (1, 0.95, 0.9, 0.85 s of a base 1 s). The size modifier scales the
// boomerang. Upgrades and size changes never restart a flight in progress; a new leg time
// applies at once, also to the leg in flight.
//
// Boomerang: Idle (inactive) → Outward → Return → Outward …; Hide() goes back to Idle. Each
// leg eases along `animationCurve` (0 at its start, 1 at its end) over `duration` seconds
// of game time and ends on the first frame at or past it.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"
#include "core/DamageLedger.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class Boomerang : public Component {
  public:
    Handle<GameObject> rotator;     // the spinning model
    AnimationCurve animationCurve;  // progress along a leg by the leg's elapsed fraction
    Vec3 movePoint{0.0f};
    Vec3 startPosition{0.0f};
    int32_t damage = 0;
    float repelModif = 4.0f;
    float repelTime = 0.2f;      // seconds
    float rotateSpeed = 720.0f;  // degrees per second
    float radius = 8.0f;         // of the outward targets around the character
    float time = 0.0f;           // seconds into the current leg
    float duration = 1.0f;       // seconds per leg
    bool returnToPlayer = true;
    bool isWorking = false;
    DamageSource source = DamageSource::Other;
    Handle<ParticleSystem> trail;  // optional: the streak it leaves

    // Starts the flight from the character; nothing while it already flies.
    void InitBoomerang();
    void ChangeDamage(int32_t value) { damage = value; }
    void ChangeDuration(float value) { duration = value; }
    void ChangeScale(Vec3 newLocalScale);
    void Hide();

    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    void Move();
    void Rotate();
    void NextMovePoint();
};

class BoomerangBuff : public Buff {
  public:
    Handle<Boomerang> boomerang;
    std::array<int32_t, 4> damage{60, 120, 180, 240};
    std::array<int32_t, 4> reducePercentage{0, 5, 10, 15};

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void SetUpPools(const AbilitySetUp& setUp) override;
    void OnStart() override;
    void Reset() override;

  protected:
    void Activate() override {}  // the boomerang flies by itself
    void LevelUpActivate() override;
    void CalculateCooldown() override;
    void BattleEnded() override;

  private:
    void CalculateData();
    Vec3 CalculateScale() const;

    // Read from content and handed to the boomerang at set-up.
    float repelModif = 4.0f;
    float repelTime = 0.2f;
    float rotateSpeed = 720.0f;
    float radius = 8.0f;
    float boomerangRadius = 0.5f;  // of its touch volume
    AnimationCurve legCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};

}  // namespace gw
