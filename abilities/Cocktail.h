#pragma once
// A burning bottle of the cocktail thrower and the fire spot it leaves. Spawn() lobs it
// from a to b on an arc (the curve gives the height by the flight's elapsed fraction) while
// the bottle spins; where it lands its volume switches on and a fire burns for
// `fireSpotTime` seconds. Every enemy that walks into the spot gets a burn of its own with
// the throw's tick damage. The volume is off while the bottle flies.
//
// A bottle thrown again while its earlier flight or fire is still running drops that
// earlier throw at once (its fire goes out, its sequence ends) and starts the new one:
// one bottle, one throw, never two sequences moving the same object.
//
// Usage:
//   cocktail.Spawn(from, to, 105, 1.0f, 5.0f, 310.0f);

#include <cstdint>
#include <memory>

#include "abilities/BurnPool.h"
#include "abilities/EffectSize.h"
#include "enemies/Debuff.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Sequence.h"

namespace gw {

class Cocktail : public Component {
  public:
    // The throw's fire: its tick damage is the one every enemy in the spot receives.
    std::shared_ptr<CocktailDebuff> debuff = std::make_shared<CocktailDebuff>(0);
    Handle<SphereCollider> sphereCollider;      // the fire spot's volume
    Handle<GameObject> cocktailModelTransform;  // turns for the spin
    Handle<GameObject> cocktailModel;
    AnimationCurve
        animationCurve;  // absolute height by elapsed fraction: release at 0, ground at 1
    Handle<ParticleSystem> fireParticle;
    Handle<GameObject> spotModel;           // optional: the ring that marks the burning ground
    Handle<ParticleSystem> flightParticle;  // optional: a flame trailing the bottle
    float speed = 0.0f;                     // spin, degrees per second
    EffectSize fireSize;                    // the fire's sizes at scale 1, set with it
    // Burns for the enemies the spot touches; the ability fills it at set-up.
    BurnPool<CocktailDebuff>* burns = nullptr;

    void Spawn(Vec3 a, Vec3 b, int32_t damage, float time, float fireSpotTime, float speedRotating);
    void ChangeScale(Vec3 localScale);
    // Out of play at once: no flight, no fire, volume off.
    void HideObject();

    bool Flying() const { return flying_; }
    bool Burning() const { return burning_; }

    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    void EnableDebuff();
    Sequence GrenadeTrajectory(Vec3 a, Vec3 b, float time, float fireSpotTime);

    SequenceHandle trajectory_;
    bool flying_ = false;
    bool burning_ = false;
};

}  // namespace gw
