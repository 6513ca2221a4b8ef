#pragma once
// Knives: each time the cooldown runs out, the nearest enemy of the character's sight fan
// (reach 5) draws a short burst of knives, one every 0.04 to 0.05 s, each launched from a
// random point within 0.5 of the character and flying parallel to the line from the
// character's centre to the target point. A knife hits one enemy, knocks it back and
// vanishes; unhit it is gone after 0.75 s (about 10.5 units).
//
// Per level: damage 10/15/20/25, knives per burst 1/2/3/4, cooldown −0/10/20/30 %. The size
// modifier scales every knife. The pool of 12 is made at battle set-up and used in turn:
// with more than 12 in the air the oldest is thrown again.
//
// A burst fixes its target point and level when it starts; the character's position is
// read again for every knife. A battle that ends (death, level won) stops any burst and
// takes the knives in flight out of play.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"
#include "abilities/Knife.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/TemplatePool.h"

namespace gw {

class KnivesBuff : public Buff {
  public:
    std::array<int32_t, 4> damage{10, 15, 20, 25};
    std::array<int32_t, 4> reducePercentage{0, 10, 20, 30};
    std::array<int32_t, 4> counts{1, 2, 3, 4};
    float viewDistance = 5.0f;
    float bulletSpeed = 14.0f;
    float bulletTimeAlive = 0.75f;  // seconds
    float repelModif = 4.0f;
    float repelTime = 0.1f;  // seconds
    int32_t maxKnives = 12;
    float spawnRadius = 0.5f;
    float minDelay = 0.04f;  // seconds between two knives of a burst
    float maxDelay = 0.05f;
    float knifeRadius = 0.25f;  // of the knife's touch volume
    // The pool, in the order the knives are thrown.
    TemplatePool<Knife> knives;

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void SetUpPools(const AbilitySetUp& setUp) override;
    void OnStart() override;

  protected:
    void Activate() override;
    void LevelUpActivate() override;
    void CalculateCooldown() override;
    void BattleEnded() override;

  private:
    friend struct KnivesTestAccess;

    void CalculateData();
    Sequence SpawnKnives(Vec3 hitPosition, int32_t levelIndex);
};

}  // namespace gw
