#pragma once
// Cocktail thrower: each time the cooldown runs out a burning bottle is lobbed a fixed
// distance from the character, each throw turned 45 degrees clockwise from the last (0,
// 315, 270, … 45 degrees, then again), so eight throws cover the eight directions. No
// target is needed. Where a bottle lands a fire spot burns for 5 seconds; every enemy that
// walks in burns on its own clock (a tick every 0.5 s for 2 s).
//
// Per level: tick damage 45/65/85/105, distance 2.5/3/3.5/4, flight 1.4/1.3/1.1/1 s, scale
// of bottle and spot 1/1.2/1.4/1.6 (times the size modifier), spin 130/190/250/310 °/s,
// cooldown −0/20/40/60 %.
//
// The pool of 8 bottles is made at battle set-up and used in turn. When throws come faster
// than one flight plus five seconds of fire, the bottle due next is still busy: the new
// throw ends its earlier flight or fire and takes it (see Cocktail). A battle that ends
// (death, level won) puts out every bottle and fire at once.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"
#include "abilities/BurnPool.h"
#include "abilities/Cocktail.h"
#include "enemies/Debuff.h"
#include "platform/runtime/TemplatePool.h"

namespace gw {

class CocktailThrowerBuff : public Buff {
  public:
    std::array<int32_t, 4> damage{45, 65, 85, 105};
    std::array<int32_t, 4> reducePercentage{0, 20, 40, 60};
    std::array<float, 4> distanceThrow{2.5f, 3.0f, 3.5f, 4.0f};
    std::array<float, 4> throwTime{1.4f, 1.3f, 1.1f, 1.0f};  // seconds
    std::array<float, 4> scales{1.0f, 1.2f, 1.4f, 1.6f};
    std::array<float, 4> speedRotatingModels{130.0f, 190.0f, 250.0f, 310.0f};  // °/s
    float fireSpotTime = 5.0f;                                                 // seconds
    float angle = 45.0f;  // turn between two throws, degrees
    int32_t maxCocktails = 8;
    // Look: the fire spot's radius at scale 1, and the arc's peak above the release.
    float fireRadius = 0.9f;
    float releaseHeight = 1.1f;
    float arcHeight = 1.6f;
    int32_t maxBurns = 96;
    TemplatePool<Cocktail> cocktails;
    int32_t curCocktail = 0;
    float curAngle = 0.0f;  // heading of the next throw, degrees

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
    friend struct CocktailTestAccess;

    void CalculateData();
    void NextCocktail();
    void NextAngle();

    BurnPool<CocktailDebuff> burns_;
};

}  // namespace gw
