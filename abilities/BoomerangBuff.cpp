/*
 * Flies a single boomerang between the character and points around it. BoomerangBuff reads the
 * tuning, builds the hidden boomerang in SetUpPools and keeps a handle to it, so ReadContent has
 * to run first. Taking a card pushes damage and scale, then the leg time, into that object. From
 * there the Boomerang moves itself in OnFrame, and NextMovePoint swaps the direction at the end of
 * each leg.
 */
#include "abilities/BoomerangBuff.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "player/Player.h"

namespace gw {
namespace {

// Falls back to the world origin while no player exists, so the flight code needs no null check of
// its own.
Vec3 CharacterPosition() {
    const Player* player = Player::instance.Get();
    return player ? player->CurrentPosition() : vec3::zero;
}

}  // namespace

void Boomerang::InitBoomerang() {
    // CalculateData calls this on every level-up and size change; leaving here keeps the current
    // leg going instead of throwing again.
    if (isWorking) {
        return;
    }
    isWorking = true;
    gameObject().SetActive(true);
    // Has to come before NextMovePoint, which takes the current position as the start of the leg.
    transform().SetPosition(CharacterPosition());
    NextMovePoint();
    if (ParticleSystem* streak = trail.Get()) {
        streak->Play();
    }
}

void Boomerang::ChangeScale(Vec3 newLocalScale) {
    transform().SetLocalScale(newLocalScale);
}

void Boomerang::Hide() {
    isWorking = false;
    gameObject().SetActive(false);
}

void Boomerang::OnFrame() {
    if (!isWorking) {
        return;
    }
    Move();
    Rotate();
}

void Boomerang::Move() {
    if (returnToPlayer) {
        movePoint = CharacterPosition();  // the way back homes on a running character
    }
    time += Time::DeltaTime();
    // The clamp keeps the boomerang between the two ends even when the curve swings outside 0 to 1
    // or the last frame runs past the duration. With k = 0.25, a leg from x = 0 to x = 8 stands at
    // x = 2.
    const float k = Clamp01(animationCurve.Evaluate(time / duration));
    transform().SetPosition({startPosition.x + (movePoint.x - startPosition.x) * k,
                             GlobalVar::RaycastYPosition,
                             startPosition.z + (movePoint.z - startPosition.z) * k});
    if (time >= duration) {
        NextMovePoint();
    }
}

void Boomerang::Rotate() {
    if (GameObject* model = rotator.Get()) {
        model->transform().Rotate({0.0f, rotateSpeed * Time::DeltaTime(), 0.0f});
    }
}

void Boomerang::NextMovePoint() {
    time = 0.0f;
    // The old direction is kept because the flag is flipped before the target is chosen. The flag
    // starts as true, so the first throw counts as a finished way back and heads outward.
    const bool wasReturning = returnToPlayer;
    returnToPlayer = !returnToPlayer;
    // A finished way back (or the first throw) picks a new point out; a finished way out
    // turns for home.
    movePoint = wasReturning ? GlobalVar::RandomPointOnRadius(CharacterPosition(), radius)
                             : CharacterPosition();
    startPosition = transform().Position();
}

void Boomerang::OnTriggerEnter(Collider& other) {
    // Colliders without an Enemy on their own object are ignored.
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
        enemy->TakeDamage(damage, TypeDamage::Default, repelModif, repelTime, source);
    }
}

void BoomerangBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "damage", damage, 0, 100000);
    ReadTable(levels, "reducePercentage", reducePercentage, 0, 100);
    repelModif = levels.Float("repelModif", 0.0f, 100.0f);
    repelTime = levels.Float("repelTime", 0.0f, 10.0f);
    rotateSpeed = levels.Float("rotateSpeed", -100000.0f, 100000.0f);
    radius = levels.Float("radius", 0.1f, 100.0f);
    const ContentNode look = root.Object("look");
    boomerangRadius = look.Float("boomerangRadius", 0.01f, 10.0f);
    // The easing of a leg: keys of (time, value, inTangent, outTangent) from 0,0 to 1,1.
    std::vector<Keyframe> keys;
    for (const ContentNode& key : look.Array("legCurve")) {
        keys.push_back({key.Float("time", 0.0f, 1.0f), key.Float("value", -1.0f, 2.0f),
                        key.FloatOr("inTangent", 0.0f), key.FloatOr("outTangent", 0.0f)});
    }
    // The size test stands first so front() and back() are never called on an empty list. When a
    // check fails, the default ease-in-out curve stays in place.
    if (keys.size() < 2 || keys.front().time != 0.0f || keys.front().value != 0.0f ||
        keys.back().time != 1.0f || keys.back().value != 1.0f) {
        look.Fail("legCurve", "expected keys from time 0, value 0 to time 1, value 1");
    } else {
        legCurve = AnimationCurve(std::move(keys));
    }
    RequireModel(root, "boomerang");
}

void BoomerangBuff::SetUpPools(const AbilitySetUp& setUp) {
    GameObject& object = setUp.runtime.CreateObject("Boomerang", &setUp.poolParent.transform());
    object.SetLayer(setUp.abilityLayer);
    GameObject& spin = setUp.runtime.CreateObject("Rotator", &object.transform());
    setUp.BuildModel(spin, "boomerang");
    auto& sphere = object.AddComponent<SphereCollider>(boomerangRadius);
    sphere.SetTrigger(true);
    auto& b = object.AddComponent<Boomerang>();
    b.rotator = spin;
    b.animationCurve = legCurve;
    b.repelModif = repelModif;
    b.repelTime = repelTime;
    b.rotateSpeed = rotateSpeed;
    b.radius = radius;
    // The damage source must already be registered here, because the boomerang keeps its own copy
    // for its hits.
    b.source = damageSource;
    if (ParticleSystem* streak = setUp.BuildEffect(object, "trail")) {
        b.trail = *streak;
    }
    // Leaves the object inactive until CalculateData starts the flight for the first card.
    b.Hide();
    boomerang = b;
}

void BoomerangBuff::OnStart() {
    GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
    GlobalEventManager::OnSizeAbilityModifBuff.Subscribe(*this, [this] { CalculateData(); });
    ListenForBattleEnd();
}

void BoomerangBuff::LevelUpActivate() {
    ++level;
    CalculateData();
}

void BoomerangBuff::CalculateData() {
    Boomerang* b = boomerang.Get();
    // After the end of a battle nothing sets it flying again.
    if (level <= 0 || !b || BattleIsOver()) {
        return;
    }
    b->InitBoomerang();
    b->ChangeDamage(AtLevel(damage));
    b->ChangeScale(CalculateScale());
}

Vec3 BoomerangBuff::CalculateScale() const {
    // Scales a base of 1, so a size modifier of 50 gives 1.5 on each axis.
    return Vec3(SizeValue(1.0f));
}

void BoomerangBuff::CalculateCooldown() {
    // At level 3 the entry is 10, so a base of 1 s gives legs of 0.9 s before the global modifier.
    // The elapsed time of the current leg is kept: 0.45 s is 0.45 of the old leg but half of the
    // new one, so the boomerang skips slightly ahead.
    ReduceCooldown(AtLevel(reducePercentage), true);
    SetTimer(curCooldown);
    if (Boomerang* b = boomerang.Get()) {
        b->ChangeDuration(curCooldown);
    }
}

void BoomerangBuff::Reset() {
    // Sets the level to 0, so CalculateData starts no new flight until a card is taken again.
    Buff::Reset();
    if (Boomerang* b = boomerang.Get()) {
        b->Hide();
    }
}

void BoomerangBuff::BattleEnded() {
    Buff::BattleEnded();
    if (Boomerang* b = boomerang.Get()) {
        b->Hide();
    }
}

}  // namespace gw
