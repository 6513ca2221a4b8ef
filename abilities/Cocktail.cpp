/*
 * Runs one throw of a pooled bottle as a single sequence: flight along the curve, landing,
 * burning, then hiding. Spawn clears the object through HideObject before it starts that sequence.
 * Landing switches the trigger volume on, and from then on an enemy's contact takes a burn from
 * the ability's shared pool. The same HideObject ends a throw that runs its course and one that is
 * cut short.
 */
#include "abilities/Cocktail.h"

#include "enemies/Enemy.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace gw {

void Cocktail::Spawn(Vec3 a, Vec3 b, int32_t damage, float time, float fireSpotTime,
                     float speedRotating) {
    // A bottle still in its earlier throw leaves it: that flight or fire ends here.
    HideObject();
    debuff->myTickDamage = damage;
    if (GameObject* model = cocktailModel.Get()) {
        model->SetActive(true);
    }
    // HideObject has just left the object inactive, so it is switched on again before the sequence
    // starts.
    gameObject().SetActive(true);
    speed = speedRotating;
    transform().SetPosition({a.x, animationCurve.Evaluate(0.0f), a.z});
    if (ParticleSystem* flame = flightParticle.Get()) {
        flame->Play();
    }
    trajectory_ = StartSequence(GrenadeTrajectory(a, b, time, fireSpotTime));
}

Sequence Cocktail::GrenadeTrajectory(Vec3 a, Vec3 b, float time, float fireSpotTime) {
    flying_ = true;
    float timer = 0.0f;
    while (timer <= time) {
        timer += Time::DeltaTime();
        // In a 2 s flight a timer of 0.5 gives u = 0.25: a quarter of the way over the ground, at
        // the curve's height for 0.25. The last step passes `time`, hence the clamp that keeps the
        // bottle from overshooting b. A zero time lands on the first step.
        const float u = time > 0.0f ? timer / time : 1.0f;
        const float along = Clamp01(u);
        transform().SetPosition(
            {a.x + (b.x - a.x) * along, animationCurve.Evaluate(u), a.z + (b.z - a.z) * along});
        co_await NextFrame();
    }
    flying_ = false;
    EnableDebuff();
    co_await WaitSeconds(fireSpotTime);
    HideObject();
}

void Cocktail::EnableDebuff() {
    if (GameObject* model = cocktailModel.Get()) {
        model->SetActive(false);
    }
    if (ParticleSystem* flame = flightParticle.Get()) {
        flame->Stop(true);
    }
    if (SphereCollider* volume = sphereCollider.Get()) {
        volume->SetEnabled(true);
    }
    if (ParticleSystem* fire = fireParticle.Get()) {
        fire->Play();
    }
    if (GameObject* ring = spotModel.Get()) {
        ring->SetActive(true);
    }
    burning_ = true;
}

void Cocktail::HideObject() {
    StopSequence(trajectory_);
    flying_ = false;
    burning_ = false;
    if (SphereCollider* volume = sphereCollider.Get()) {
        volume->SetEnabled(false);
    }
    if (ParticleSystem* fire = fireParticle.Get()) {
        fire->Stop(true);
    }
    if (ParticleSystem* flame = flightParticle.Get()) {
        flame->Stop(true);
    }
    if (GameObject* ring = spotModel.Get()) {
        ring->SetActive(false);
    }
    gameObject().SetActive(false);
}

void Cocktail::ChangeScale(Vec3 localScale) {
    transform().SetLocalScale(localScale);
    // The fire is drawn in world units: it grows with the spot by hand.
    if (ParticleSystem* fire = fireParticle.Get()) {
        fireSize.Apply(*fire, localScale.x);
    }
}

void Cocktail::OnFrame() {
    if (GameObject* spin = cocktailModelTransform.Get()) {
        spin->transform().Rotate({0.0f, speed * Time::DeltaTime(), 0.0f});
    }
}

void Cocktail::OnTriggerEnter(Collider& other) {
    if (!burning_ || !burns) {
        return;
    }
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
        // The burn gets its own copy of the tick damage, so a later throw of this bottle leaves
        // running burns unchanged.
        burns->Take(debuff->myTickDamage)->Apply(*enemy);
    }
}

}  // namespace gw
