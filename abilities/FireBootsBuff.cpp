/*
 * Lays burning spots behind the character as it runs. SetUpPools has to come before the first
 * upgrade, because an upgrade writes its damage and burning time into spots that already exist.
 * After that Activate compares the character's position with previousPosition, and SpawnTrail
 * moves both that mark and curTrail, the index of the next spot in turn. Reset and the end of a
 * battle hide the spots.
 */
#include "abilities/FireBootsBuff.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"

namespace gw {
namespace {

Vec3 CharacterPosition() {
    const Player* player = Player::instance.Get();
    return player ? player->CurrentPosition() : Vec3(0.0f);
}

}  // namespace

void FireBootsBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "damage", damage, 0, 100000);
    ReadTable(levels, "durationFireTrail", durationFireTrail, 0.0f, 600.0f);
    distanceBetweenTrails = levels.Float("distanceBetweenTrails", 0.0f, 100.0f);
    maxTrails = levels.Int("maxTrails", 1, 1000);
    const ContentNode look = root.Object("look");
    trailRadius = look.Float("trailRadius", 0.01f, 20.0f);
    maxBurns = look.Int("maxBurns", 1, 100000);
    RequireModel(root, "spot");
    RequireEffect(root, "fire");
}

void FireBootsBuff::SetUpPools(const AbilitySetUp& setUp) {
    burns_.Fill(maxBurns);
    const int layer = setUp.abilityLayer;
    const float radius = trailRadius;
    // The spots are given this address, so the buff must neither move nor die while they are in
    // use.
    BurnPool<FireBootsDebuff>* burns = &burns_;
    const Template spot("Trail", [&setUp, layer, radius, burns](GameObject& root) {
        root.SetLayer(layer);
        setUp.BuildModel(root, "spot");
        ParticleSystem* fire =
            setUp.BuildEffect(root, "fire", {0.0f, 0.05f, 0.0f}, {-90.0f, 0.0f, 0.0f});
        auto& sphere = root.AddComponent<SphereCollider>(radius);
        sphere.SetTrigger(true);
        auto& t = root.AddComponent<Trail>();
        t.burns = burns;
        if (fire) {
            t.fireParticle = *fire;
        }
    });
    trails.Fill(setUp.runtime, spot, maxTrails, &setUp.poolParent.transform(),
                [](Trail& t) { t.Hide(); });
}

void FireBootsBuff::OnStart() {
    // No modifier event: the boots neither grow nor speed up.
    ListenForBattleEnd();
}

void FireBootsBuff::LevelUpActivate() {
    ++level;
    CalculateTrail();
    // Distance counts from where the upgrade happens; without this the first level would measure
    // from the world origin.
    previousPosition = CharacterPosition();
}

void FireBootsBuff::CalculateTrail() {
    const int32_t d = AtLevel(damage);
    const float duration = AtLevel(durationFireTrail);
    trails.ForEach([d, duration](Trail& t) { t.InitTrail(d, duration); });
}

void FireBootsBuff::CalculateCooldown() {
    SetCooldown(cooldown);
}

void FireBootsBuff::Activate() {
    const Vec3 p = CharacterPosition();
    const Vec3 d = p - previousPosition;
    // Squared lengths save a square root. At a spacing of 1.25 the limit is 1.5625: a move of 1.2
    // (1.44) lays nothing, one of 1.3 (1.69) lays a spot.
    if (Dot(d, d) > distanceBetweenTrails * distanceBetweenTrails) {
        SpawnTrail(p);
    }
}

void FireBootsBuff::SpawnTrail(Vec3 position) {
    if (Trail* t = trails.At(static_cast<size_t>(curTrail))) {
        t->Spawn(position);
    }
    previousPosition = position;
    // With 16 spots, index 14 leads to 15 and 15 back to 0; an empty pool keeps it at 0.
    curTrail = curTrail + 1 < static_cast<int32_t>(trails.Size()) ? curTrail + 1 : 0;
}

void FireBootsBuff::HideTrails() {
    trails.ForEach([](Trail& t) { t.Hide(); });
}

void FireBootsBuff::Reset() {
    Buff::Reset();
    HideTrails();
}

void FireBootsBuff::BattleEnded() {
    StopAllSequences();
    HideTrails();
}

}  // namespace gw
