/*
 * Throws bursts of pooled knives at an enemy near the character. Activate looks for a target and,
 * if it finds one, starts SpawnKnives, a sequence that takes knives from the pool and waits
 * between throws. Damage and count come from the level tables at each burst, whereas size is
 * written into the pooled knives by CalculateData, on an upgrade or a size event. The pool must
 * therefore be filled before the first upgrade.
 */
#include "abilities/KnivesBuff.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"

namespace gw {
namespace {

// The sight fan every active ability casts: nearly all the way round the character.
constexpr float kFov = 345.0f;
constexpr int32_t kRayCount = 24;

}  // namespace

void KnivesBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "damage", damage, 0, 100000);
    ReadTable(levels, "reducePercentage", reducePercentage, 0, 100);
    ReadTable(levels, "counts", counts, 1, 100);
    viewDistance = levels.Float("viewDistance", 0.1f, 100.0f);
    bulletSpeed = levels.Float("bulletSpeed", 0.1f, 1000.0f);
    bulletTimeAlive = levels.Float("bulletTimeAlive", 0.01f, 60.0f);
    repelModif = levels.Float("repelModif", 0.0f, 100.0f);
    repelTime = levels.Float("repelTime", 0.0f, 10.0f);
    maxKnives = levels.Int("maxKnives", 1, 1000);
    spawnRadius = levels.Float("spawnRadius", 0.0f, 10.0f);
    minDelay = levels.Float("minDelay", 0.0f, 10.0f);
    maxDelay = levels.Float("maxDelay", 0.0f, 10.0f);
    // Equal delays pass and give a steady rhythm; a maximum below the minimum is refused because
    // each wait is drawn between the two.
    if (maxDelay < minDelay) {
        levels.Fail("maxDelay", "expected seconds no shorter than minDelay");
    }
    knifeRadius = root.Object("look").Float("knifeRadius", 0.01f, 10.0f);
    RequireModel(root, "knife");
}

void KnivesBuff::SetUpPools(const AbilitySetUp& setUp) {
    const int layer = setUp.projectileLayer;
    const float radius = knifeRadius;
    const Template knife("Knife", [&setUp, layer, radius](GameObject& root) {
        root.SetLayer(layer);
        setUp.BuildModel(root, "knife");
        ParticleSystem* trail = setUp.BuildEffect(root, "trail", {0.0f, 0.0f, -0.1f});
        auto& sphere = root.AddComponent<SphereCollider>(radius);
        sphere.SetTrigger(true);
        auto& k = root.AddComponent<Knife>();
        k.sphereCollider = sphere;
        if (trail) {
            k.trail = *trail;
        }
    });
    // Stamped on the pooled knives, which hand it to TakeDamage with their hit.
    const DamageSource source = damageSource;
    knives.Fill(setUp.runtime, knife, maxKnives, &setUp.poolParent.transform(), [source](Knife& k) {
        k.source = source;
        k.HideObject();
    });
}

void KnivesBuff::OnStart() {
    GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
    GlobalEventManager::OnSizeAbilityModifBuff.Subscribe(*this, [this] { CalculateData(); });
    ListenForBattleEnd();
}

void KnivesBuff::LevelUpActivate() {
    ++level;
    CalculateData();
}

void KnivesBuff::CalculateData() {
    // A size event can arrive before the ability is owned. Nothing is lost by leaving here, as the
    // first upgrade calls this again.
    if (level <= 0) {
        return;
    }
    // Worked out from 1 each time, not from a knife's present scale, so repeated events do not
    // compound.
    const Vec3 scale(SizeValue(1.0f));
    knives.ForEach([scale](Knife& k) { k.ChangeScale(scale); });
}

void KnivesBuff::CalculateCooldown() {
    ReduceCooldown(AtLevel(reducePercentage), true);
    SetTimer(curCooldown);
}

void KnivesBuff::Activate() {
    Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    Vec3 hit;
    // The false asks for the nearest enemy; LaserBuff passes true to get a random one.
    if (!player->Raycasting(viewDistance, kFov, kRayCount, false, player->CurrentPosition(), hit)) {
        return;  // nobody in reach: the cooldown starts over
    }
    StartSequence(SpawnKnives(hit, GetLevelIndex()));
}

Sequence KnivesBuff::SpawnKnives(Vec3 hitPosition, int32_t levelIndex) {
    const auto at = static_cast<size_t>(levelIndex);
    for (int32_t i = 0; i < counts[at]; ++i) {
        // Looked up again for each knife, since the player may vanish during a wait. That throw is
        // then skipped while the burst keeps its timing.
        const Player* player = Player::instance.Get();
        Knife* knife = knives.Take();
        if (player && knife) {
            const Vec3 p = player->CurrentPosition();
            const Vec3 centre{p.x, GlobalVar::RaycastYPosition, p.z};
            // A disc point of (0.6, -0.8) with radius 0.5 shifts the start by 0.3 in x and -0.4 in
            // z.
            const Vec2 disc = Random::InsideUnitCircle();
            const Vec3 from{centre.x + disc.x * spawnRadius, centre.y,
                            centre.z + disc.y * spawnRadius};
            // Aimed from the centre, not from the offset start, so the burst flies as a
            // band of parallel knives rather than a fan.
            Vec3 aim = hitPosition - centre;
            aim.y = 0.0f;
            // A target straight above or below the centre leaves no flat direction to look along,
            // so the knife takes the identity rotation.
            const Quat facing = Length(aim) > 1e-5f ? LookRotation(aim) : IdentityQuat();
            knife->Spawn(from, facing, damage[at], bulletSpeed, bulletTimeAlive, repelModif,
                         repelTime);
        }
        co_await WaitSeconds(GlobalVar::Random(minDelay, maxDelay));
    }
}

void KnivesBuff::BattleEnded() {
    // Hiding alone would not do: a burst still waiting would go on to throw its remaining knives.
    StopAllSequences();
    knives.ForEach([](Knife& k) { k.HideObject(); });
}

}  // namespace gw
