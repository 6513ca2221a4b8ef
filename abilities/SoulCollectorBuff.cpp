/*
 * Keeps a single aura object that follows the player and damages nearby enemies on each cooldown
 * tick. SetUpPools builds it inactive, the first level-up shows it, and CalculateData derives both
 * the look's scale and the query radius from the level and size modifier, so the two grow
 * together. OnStep moves only the look; Activate centres its query on the player itself.
 */
#include "abilities/SoulCollectorBuff.h"

#include <span>

#include "core/GlobalEventManager.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "player/Player.h"

namespace gw {

void SoulCollectorBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "damage", damage, 0, 100000);
    ReadTable(levels, "radius", radius, 0.01f, 100.0f);
    defaultRadius = levels.Float("defaultRadius", 0.01f, 100.0f);
    yPosOffset = root.Object("look").Float("yPosOffset", -10.0f, 10.0f);
    RequireModel(root, "aura");
    RequireEffect(root, "souls");
}

void SoulCollectorBuff::SetUpPools(const AbilitySetUp& setUp) {
    GameObject& aura = setUp.runtime.CreateObject("SoulAura", &setUp.poolParent.transform());
    setUp.BuildModel(aura, "aura");
    if (ParticleSystem* souls =
            setUp.BuildEffect(aura, "souls", vec3::zero, {-90.0f, 0.0f, 0.0f})) {
        soulCollectorParticle = *souls;
        // Taken while the effect is still unscaled, before any CalculateData has applied a size to
        // it.
        auraSize_ = EffectSize::Of(*souls);
    }
    if (ParticleSystem* pulse =
            setUp.BuildEffect(aura, "pulse", vec3::zero, {-90.0f, 0.0f, 0.0f})) {
        pulseParticle = *pulse;
        pulseSize_ = EffectSize::Of(*pulse);
    }
    soulParticleTransform = aura;
    aura.SetActive(false);
}

void SoulCollectorBuff::OnStart() {
    GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
    GlobalEventManager::OnSizeAbilityModifBuff.Subscribe(*this, [this] { CalculateData(); });
    ListenForBattleEnd();
}

void SoulCollectorBuff::LevelUpActivate() {
    ++level;
    // Only the first level switches the aura on; upgrades resize it without restarting the effect.
    if (!isPlaying) {
        isPlaying = true;
        if (GameObject* aura = soulParticleTransform.Get()) {
            aura->SetActive(true);
        }
        if (ParticleSystem* souls = soulCollectorParticle.Get()) {
            souls->Play();
        }
    }
    CalculateData();
}

void SoulCollectorBuff::CalculateData() {
    // A size event may come before the card is taken, when no level's radius applies.
    if (level <= 0) {
        return;
    }
    const float r = AtLevel(radius);
    // At level 2 with a neutral size modifier this is 2.25 × 1.15 = 2.5875, while localScale is
    // 1.15.
    totalRadius = SizeValue(defaultRadius * r);
    localScale = SizeValue(r);
    if (GameObject* aura = soulParticleTransform.Get()) {
        aura->transform().SetLocalScale(Vec3(localScale));
    }
    if (ParticleSystem* souls = soulCollectorParticle.Get()) {
        auraSize_.Apply(*souls, localScale);
    }
    if (ParticleSystem* pulse = pulseParticle.Get()) {
        pulseSize_.Apply(*pulse, localScale);
    }
}

void SoulCollectorBuff::CalculateCooldown() {
    ReduceCooldown(0, true);
    SetTimer(curCooldown);
}

void SoulCollectorBuff::Activate() {
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    // Fills found_ with at most kMaxTargets colliders. Only the first n belong to this pulse;
    // later entries may be left from an earlier one and must not be read.
    const int n = Physics::OverlapSphere(player->CurrentPosition(), totalRadius,
                                         std::span<Collider*>(found_), player->EnemyMask());
    const int32_t hurt = AtLevel(damage);
    for (int i = 0; i < n; ++i) {
        // A collider whose object has no Enemy component is skipped, though it still uses up one
        // of the twelve places.
        if (Enemy* enemy = found_[static_cast<size_t>(i)]->gameObject().GetComponent<Enemy>()) {
            enemy->TakeDamage(hurt, TypeDamage::Default, damageSource);
        }
    }
    if (ParticleSystem* pulse = pulseParticle.Get()) {
        // Play does nothing on an effect that already plays, so a flash still running is stopped
        // first to start over.
        pulse->Stop(true);
        pulse->Play();
    }
}

void SoulCollectorBuff::OnStep() {
    if (!isPlaying) {
        return;
    }
    const Player* player = Player::instance.Get();
    GameObject* aura = soulParticleTransform.Get();
    if (player && aura) {
        const Vec3 p = player->CurrentPosition();
        // The height is the fixed yPosOffset, not an offset added to the player's own height.
        aura->transform().SetPosition({p.x, yPosOffset, p.z});
    }
}

void SoulCollectorBuff::Reset() {
    Buff::Reset();
    if (GameObject* aura = soulParticleTransform.Get()) {
        aura->transform().SetLocalScale(Vec3(1.0f));
    }
    if (isPlaying) {
        // Cleared so that the next first level goes through the switch-on branch of
        // LevelUpActivate again.
        isPlaying = false;
        if (ParticleSystem* souls = soulCollectorParticle.Get()) {
            souls->Stop();
        }
        if (GameObject* aura = soulParticleTransform.Get()) {
            aura->SetActive(false);
        }
    }
}

}  // namespace gw
