/*
 * Fires a full ring of pooled arrows on each activation. ReadContent has to come before
 * SetUpPools, because maxArrows sets both the pool size and the angle between arrows. Level-ups
 * and size events rescale the pooled arrows directly, while damage and pierce are handed over at
 * each launch.
 */
#include "abilities/MultishotBuff.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"

namespace gw {

void MultishotBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "damage", damage, 0, 100000);
    ReadTable(levels, "pierce", pierce, 1, 1000);
    ReadTable(levels, "reducePercentage", reducePercentage, 0, 100);
    speed = levels.Float("speed", 0.1f, 1000.0f);
    maxArrows = levels.Int("maxArrows", 1, 360);
    arrowTimeAlive = levels.Float("arrowTimeAlive", 0.01f, 60.0f);
    arrowRadius = root.Object("look").Float("arrowRadius", 0.01f, 10.0f);
    RequireModel(root, "arrow");
}

void MultishotBuff::SetUpPools(const AbilitySetUp& setUp) {
    const int layer = setUp.projectileLayer;
    const float radius = arrowRadius;
    // The lambda holds setUp by reference, which is valid because the pool is filled before this
    // method returns.
    const Template arrow("MultishotArrow", [&setUp, layer, radius](GameObject& root) {
        root.SetLayer(layer);
        setUp.BuildModel(root, "arrow");
        auto& sphere = root.AddComponent<SphereCollider>(radius);
        sphere.SetTrigger(true);
        root.AddComponent<ArrowBullet>().sphereCollider = sphere;
    });
    const DamageSource source = damageSource;
    arrows.Fill(setUp.runtime, arrow, maxArrows, &setUp.poolParent.transform(),
                [source](ArrowBullet& a) {
                    a.source = source;
                    a.HideObject();
                });
}

void MultishotBuff::OnStart() {
    GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
    GlobalEventManager::OnSizeAbilityModifBuff.Subscribe(*this, [this] { CalculateData(); });
    ListenForBattleEnd();
}

void MultishotBuff::LevelUpActivate() {
    ++level;
    CalculateData();
}

void MultishotBuff::CalculateData() {
    // A size event can arrive before the ability is taken; the arrows then keep their built scale.
    if (level <= 0) {
        return;
    }
    // Worked out from 1 rather than from the previous scale, so repeated size events do not
    // compound.
    const Vec3 scale(SizeValue(1.0f));
    arrows.ForEach([scale](ArrowBullet& a) { a.ChangeScale(scale); });
}

void MultishotBuff::CalculateCooldown() {
    ReduceCooldown(AtLevel(reducePercentage), true);
    SetTimer(curCooldown);
}

void MultishotBuff::Activate() {
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    const Vec3 p = player->CurrentPosition();
    // The height is the shared ray height, not the character's own.
    const Vec3 from{p.x, GlobalVar::RaycastYPosition, p.z};
    // The float division keeps fractions: 100 arrows give 3.6 degrees, not 3. ReadContent's
    // minimum of 1 keeps the divisor above zero.
    const float step = 360.0f / static_cast<float>(maxArrows);
    for (int32_t i = 0; i < maxArrows; ++i) {
        // Yaw 30, 60, … 360: the last arrow points along yaw 0.
        const Quat heading = Euler(0.0f, step * static_cast<float>(i + 1), 0.0f);
        if (ArrowBullet* arrow = arrows.Take()) {
            arrow->Spawn(from, heading, AtLevel(damage), AtLevel(pierce), speed, arrowTimeAlive);
        }
    }
}

void MultishotBuff::BattleEnded() {
    Buff::BattleEnded();
    arrows.ForEach([](ArrowBullet& a) { a.HideObject(); });
}

}  // namespace gw
