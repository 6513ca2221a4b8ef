/*
 * Aims at an enemy, shows a falling rocket over a ground mark, and deals area damage after a
 * delay. Activate finds the point, SpawnRocketFromAbove takes the next strike from a ring and
 * starts an Explosion sequence, and OnFrame moves the rocket while that sequence waits. The
 * strike's launchedAt ties them together: launch sets it, OnFrame skips negative values, and
 * HideStrike clears it. Damage does not depend on the visuals, so a blast still lands if a strike
 * has lost its objects.
 */
#include "abilities/RocketBuff.h"

#include <cmath>
#include <span>

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "player/Player.h"

namespace gw {
namespace {

// The sight fan every active ability casts: nearly all the way round the character.
constexpr float kFov = 345.0f;
constexpr int32_t kRayCount = 24;

}  // namespace

void RocketBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "damage", damage, 0, 100000);
    ReadTable(levels, "reducePercentage", reducePercentage, 0, 100);
    ReadTable(levels, "radius", radius, 0.01f, 100.0f);
    radiusExplosion = levels.Float("radiusExplosion", 0.01f, 100.0f);
    viewDistance = levels.Float("viewDistance", 0.1f, 100.0f);
    delay = levels.Float("delay", 0.0f, 10.0f);
    dropHeight = root.Object("look").Float("dropHeight", 0.0f, 100.0f);
    RequireModel(root, "mark");
    RequireModel(root, "rocket");
    RequireEffect(root, "explosion");
}

// The pool size follows from the delay, so ReadContent has to run first. With a delay of 0.5 and a
// shortest cooldown of 0.2, the count would be ceil(2.5) + 1 = 4.
void RocketBuff::SetUpPools(const AbilitySetUp& setUp) {
    // Blasts pending at once: one per cooldown within the delay, at the shortest cooldown.
    const auto count = static_cast<size_t>(std::ceil(delay / GlobalVar::MinAbilityCDTime)) + 1;
    strikes.clear();
    strikes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        GameObject& root =
            setUp.runtime.CreateObject("RocketStrike", &setUp.poolParent.transform());
        GameObject& mark = setUp.runtime.CreateObject("Mark", &root.transform());
        setUp.BuildModel(mark, "mark");
        GameObject& rocket = setUp.runtime.CreateObject("Rocket", &root.transform());
        setUp.BuildModel(rocket, "rocket");
        Strike strike;
        strike.root = root;
        strike.mark = mark;
        strike.rocket = rocket;
        if (ParticleSystem* smoke =
                setUp.BuildEffect(rocket, "smoke", {0.0f, 0.9f, 0.0f}, {-90.0f, 0.0f, 0.0f})) {
            strike.rocketParticle = *smoke;
            // One record serves the whole pool, since each strike builds the same effect.
            rocketSize_ = EffectSize::Of(*smoke);
        }
        if (ParticleSystem* blast =
                setUp.BuildEffect(root, "explosion", {0.0f, 0.1f, 0.0f}, {-90.0f, 0.0f, 0.0f})) {
            strike.explosionParticle = *blast;
            explosionSize_ = EffectSize::Of(*blast);
        }
        // The root stays active and only its children are hidden, because the explosion hangs from
        // the root and plays after the rocket has gone.
        mark.SetActive(false);
        rocket.SetActive(false);
        strikes.push_back(strike);
    }
}

void RocketBuff::OnStart() {
    GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
    GlobalEventManager::OnSizeAbilityModifBuff.Subscribe(*this, [this] { CalculateData(); });
    ListenForBattleEnd();
}

void RocketBuff::LevelUpActivate() {
    ++level;
    CalculateData();
}

void RocketBuff::CalculateData() {
    if (level <= 0) {
        return;
    }
    const float r = AtLevel(radius);
    // At level 3 with a 20 per cent size bonus, the blast radius is 1.45 * 1.36 * 1.2 = 2.3664 and
    // the visual scale is 1.632.
    totalRadiusExplosion = SizeValue(radiusExplosion * r);
    localScale = SizeValue(r);
    for (Strike& strike : strikes) {
        if (GameObject* root = strike.root.Get()) {
            root->transform().SetLocalScale(Vec3(localScale));
        }
        if (ParticleSystem* blast = strike.explosionParticle.Get()) {
            // Works from the size recorded at set-up, so the effect can be rescaled on each
            // change.
            explosionSize_.Apply(*blast, localScale);
        }
        if (ParticleSystem* smoke = strike.rocketParticle.Get()) {
            rocketSize_.Apply(*smoke, localScale);
        }
    }
}

void RocketBuff::CalculateCooldown() {
    ReduceCooldown(AtLevel(reducePercentage), true);
    SetTimer(curCooldown);
}

void RocketBuff::Activate() {
    Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    Vec3 hit;
    if (!player->Raycasting(viewDistance, kFov, kRayCount, true, player->CurrentPosition(), hit)) {
        return;  // nobody in sight: the cooldown starts over
    }
    SpawnRocketFromAbove(hit);
}

void RocketBuff::SpawnRocketFromAbove(Vec3 p) {
    const Vec3 ground{p.x, 0.0f, p.z};
    const size_t index = nextStrike_;
    // Strikes are used in turn: with four, the index runs 0, 1, 2, 3, 0. An empty pool keeps it at
    // 0, and the check below then skips the visuals.
    nextStrike_ = nextStrike_ + 1 < strikes.size() ? nextStrike_ + 1 : 0;
    if (index < strikes.size()) {
        Strike& strike = strikes[index];
        strike.launchedAt = Time::GameTime();
        if (GameObject* root = strike.root.Get()) {
            root->transform().SetPosition(ground);
        }
        if (GameObject* mark = strike.mark.Get()) {
            mark->SetActive(true);
        }
        if (GameObject* rocket = strike.rocket.Get()) {
            rocket->SetActive(true);
            // This height is local to the root, so the root's scale stretches it: 7 at scale 1.5
            // starts the rocket 10.5 units up.
            rocket->transform().SetLocalPosition({0.0f, dropHeight, 0.0f});
        }
        if (ParticleSystem* smoke = strike.rocketParticle.Get()) {
            smoke->Stop(true);
            smoke->Play();
        }
    }
    // The blast point travels with its own sequence: a later launch cannot move it.
    StartSequence(Explosion(index, ground));
}

void RocketBuff::OnFrame() {
    // The rockets come down over the delay, reaching the ground with the blast.
    const double now = Time::GameTime();
    for (Strike& strike : strikes) {
        if (strike.launchedAt < 0.0) {
            continue;
        }
        GameObject* rocket = strike.rocket.Get();
        if (!rocket) {
            continue;
        }
        // Squaring u makes the fall speed up. With a delay of 0.5 and a height of 7, the rocket is
        // at 7 * (1 - 0.25) = 5.25 after 0.25 seconds. The clamp holds it on the ground if the
        // blast comes a little late, and a zero delay skips the division.
        const float u =
            delay > 0.0f ? Clamp01(static_cast<float>((now - strike.launchedAt) / delay)) : 1.0f;
        rocket->transform().SetLocalPosition({0.0f, dropHeight * (1.0f - u * u), 0.0f});
    }
}

// Takes the index and position by value because they must outlast the wait; the strike is looked
// up only afterwards, so no reference into the vector is held across it.
Sequence RocketBuff::Explosion(size_t index, Vec3 explosionPosition) {
    co_await WaitSeconds(delay);
    if (index < strikes.size()) {
        Strike& strike = strikes[index];
        HideStrike(strike);
        if (ParticleSystem* blast = strike.explosionParticle.Get()) {
            // Set in world space, so the 0.1 lift is not multiplied by the root's scale.
            blast->transform().SetPosition(explosionPosition + Vec3(0.0f, 0.1f, 0.0f));
            blast->Stop(true);
            blast->Play();
        }
    }
    const Player* player = Player::instance.Get();
    const uint32_t mask = player ? player->EnemyMask() : 0u;
    // The radius is read after the wait, so a level or size bonus gained during the delay widens
    // this blast too.
    const int n = Physics::OverlapSphere(explosionPosition, totalRadiusExplosion,
                                         std::span<Collider*>(found_), mask);
    const int32_t hurt = AtLevel(damage);
    // Only the first n entries belong to this blast; later ones may be left over from an earlier
    // one.
    for (int i = 0; i < n; ++i) {
        if (Enemy* enemy = found_[static_cast<size_t>(i)]->gameObject().GetComponent<Enemy>()) {
            enemy->TakeDamage(hurt, TypeDamage::Default, damageSource);
        }
    }
}

void RocketBuff::HideStrike(Strike& strike) {
    strike.launchedAt = -1.0;
    if (GameObject* mark = strike.mark.Get()) {
        mark->SetActive(false);
    }
    if (GameObject* rocket = strike.rocket.Get()) {
        rocket->SetActive(false);
    }
}

void RocketBuff::BattleEnded() {
    StopAllSequences();
    // The cancelled sequences would have hidden their own strikes, so that is done here instead.
    for (Strike& strike : strikes) {
        HideStrike(strike);
    }
}

}  // namespace gw
