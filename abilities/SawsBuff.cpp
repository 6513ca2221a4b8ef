/*
 * Builds the blades once and afterwards only re-places them. SetUpPools makes as many hidden saws
 * as the largest level needs, CalculateData lays out the current level's blades, and OnStep
 * carries and turns their parent ring with the player. Level-ups and size-modifier events share
 * CalculateData. ReadContent has to run before SetUpPools, which takes the pool size, touch radius
 * and blade spin from the values it reads.
 */
#include "abilities/SawsBuff.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "platform/math/PortableMath.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "player/Player.h"

namespace gw {

void SawsBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "damage", damage, 0, 100000);
    ReadTable(levels, "radius", radius, 0.01f, 100.0f);
    ReadTable(levels, "countSaws", countSaws, 1, 64);
    ReadTable(levels, "speeds", speeds, -100000.0f, 100000.0f);
    ringRadius = levels.Float("ringRadius", 0.0f, 100.0f);
    bladeSpeed = levels.Float("bladeSpeed", -100000.0f, 100000.0f);
    sawRadius = root.Object("look").Float("sawRadius", 0.01f, 10.0f);
    RequireModel(root, "saw");
}

void SawsBuff::SetUpPools(const AbilitySetUp& setUp) {
    GameObject& ring = setUp.runtime.CreateObject("Saws", &setUp.poolParent.transform());
    sawsTransform = ring;
    // The largest entry, not the last, sizes the pool, so it suffices even if the counts do not
    // rise with the level.
    const int32_t most = *std::max_element(countSaws.begin(), countSaws.end());
    saws.Clear();
    saws.Reserve(static_cast<size_t>(most));
    for (int32_t i = 0; i < most; ++i) {
        GameObject& object = setUp.runtime.CreateObject("Saw", &ring.transform());
        object.SetLayer(setUp.abilityLayer);
        GameObject& blade = setUp.runtime.CreateObject("Blade", &object.transform());
        setUp.BuildModel(blade, "saw");
        ParticleSystem* sparks = setUp.BuildEffect(object, "sparks");
        auto& volume = object.AddComponent<SphereCollider>(sawRadius);
        volume.SetTrigger(true);
        auto& saw = object.AddComponent<Saw>();
        saw.rotateModelTransform = blade;
        saw.speed = bladeSpeed;
        saw.source = damageSource;
        if (sparks) {
            saw.sparks = *sparks;
        }
        saw.Hide();
        saws.PushBack(saw);
    }
}

void SawsBuff::OnStart() {
    // The ring ignores the cooldown modifier: it has no activation.
    GlobalEventManager::OnSizeAbilityModifBuff.Subscribe(*this, [this] { CalculateData(); });
    ListenForBattleEnd();
}

void SawsBuff::LevelUpActivate() {
    ++level;
    isRotating = true;
    CalculateData();
}

void SawsBuff::CalculateData() {
    GameObject* ring = sawsTransform.Get();
    // The size event can arrive before the card is taken, when there is no level to look up, or
    // after the end, when it would bring hidden blades back.
    if (level <= 0 || !ring || BattleIsOver()) {
        return;
    }
    const size_t i = static_cast<size_t>(GetLevelIndex());
    // Capped by the pool so that the index below stays inside saws.
    const int32_t n = std::min(countSaws[i], static_cast<int32_t>(saws.Size()));
    // Scaling the parent widens the circle and enlarges the blades together: at level 2 the 1.5
    // offset becomes 1.8 before the size modifier.
    ring->transform().SetLocalScale(Vec3(SizeValue(radius[i])));
    speed = speeds[i];
    for (int32_t j = 0; j < n; ++j) {
        // With four blades the step is 90 degrees, so blade 1 has theta 90 and sits at (1.5, 0,
        // 0), its yaw equal to its angle on the ring.
        const float theta = 360.0f / static_cast<float>(n) * static_cast<float>(j);
        const float rad = theta * 0.017453292f;
        if (Saw* saw = saws[static_cast<size_t>(j)].Get()) {
            saw->InitSaw(damage[i],
                         {Math::Sin(rad) * ringRadius, 0.0f, Math::Cos(rad) * ringRadius},
                         Euler(0.0f, theta, 0.0f), true);
        }
    }
}

void SawsBuff::CalculateCooldown() {
    // The false matches OnStart, which does not subscribe to the cooldown modifier's event.
    ReduceCooldown(0, false);
    SetTimer(curCooldown);
}

void SawsBuff::OnStep() {
    GameObject* ring = sawsTransform.Get();
    const Player* player = Player::instance.Get();
    if (!isRotating || !ring || !player) {
        return;
    }
    const Vec3 p = player->CurrentPosition();
    // The height comes from RaycastYPosition, not from the player, so the ring stays level
    // whatever p.y is.
    ring->transform().SetPosition({p.x, GlobalVar::RaycastYPosition, p.z});
    // A turn per fixed step: 120 degrees per second at a 0.02 s step gives 2.4 degrees.
    ring->transform().Rotate({0.0f, speed * Time::FixedDeltaTime(), 0.0f});
}

void SawsBuff::Reset() {
    Buff::Reset();
    isRotating = false;
    if (GameObject* ring = sawsTransform.Get()) {
        // Drops the last level's scale; the next CalculateData sets it anew.
        ring->transform().SetLocalScale(Vec3(1.0f));
    }
    HideSaws();
}

void SawsBuff::BattleEnded() {
    Buff::BattleEnded();
    isRotating = false;
    HideSaws();
}

void SawsBuff::HideSaws() {
    for (const Handle<Saw>& h : saws) {
        if (Saw* saw = h.Get()) {
            saw->Hide();
        }
    }
}

}  // namespace gw
