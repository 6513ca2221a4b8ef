/*
 * Runs the character's parts in a fixed order and answers sight queries for the rest of the game.
 * OnStart resets the parts and then equips the weapon; after that OnFrame drives targeting and
 * abilities, and OnStep drives movement and the magnet. Dead sets GlobalVar::playerDead, the flag
 * both loops check. The two Raycasting overloads share hitPoints and randomHitPointsNumber, so
 * each query overwrites the hits of the one before.
 */
#include "player/Player.h"

#include "abilities/BuffController.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "player/PickUpCollector.h"
#include "player/PlayerController.h"
#include "player/PlayerData.h"
#include "weapons/Armory.h"
#include "weapons/HandController.h"

namespace gw {

Player::Player() {
    // The callers' fans have 25 rays; each query refills this list in place.
    hitPoints.reserve(64);
}

Armory* Player::GetArmory() const {
    return armory.Get();
}

const std::vector<Gun*>& Player::GetGuns() const {
    // The function returns a reference, so the case without arms needs an empty list that outlives
    // the call.
    static const std::vector<Gun*> kNone;
    const HandController* hands = handController.Get();
    return hands ? hands->ReturnGuns() : kNone;
}

BuffController* Player::GetBuffController() const {
    return buffController.Get();
}

PlayerData* Player::GetPlayerData() const {
    return playerData.Get();
}

PickUpCollector* Player::GetPickUpCollector() const {
    return pickUpCollector.Get();
}

void Player::OnCreate() {
    // Set at creation so that other components can already reach the hub when their OnStart runs.
    instance = this;
}

void Player::OnStart() {
    // Started after every component of the scene was created, so after the battle set-up
    // wrote the modifiers the resets below read.
    GlobalEventManager::OnPlayerDead.Subscribe(*this, [this] { Dead(); });
    // The reset has to come before the equipping: in the other order the abilities and arms would
    // be reset after the new gun and its buffs had been handed to them.
    _Reset();
    StartNewGame();
}

void Player::_Reset() {
    ResetAbilities();
    ResetArms();
    if (PlayerData* data = playerData.Get()) {
        data->_Reset();
    }
    if (PlayerController* controller = playerController.Get()) {
        controller->CalculateSpeedBuff();
    }
    if (PickUpCollector* collector = pickUpCollector.Get()) {
        // The unmodified base radius is passed each time, so the loot-range modifier is applied
        // afresh and does not build up over repeated resets.
        collector->MagneticRadius(PickUpCollector::kBaseRadius);
    }
}

void Player::StartNewGame() {
    if (Armory* a = armory.Get()) {
        // ChangeGun reads the current gun's template and buffs from the armory, so the armory
        // loads its weapon first.
        a->LoadPlayerWeapon();
    }
    ChangeGun();
}

void Player::ChangeGun() {
    ChangeArmsWeapons();
    LoadGunBuffs();
}

void Player::OnFrame() {
    // The debug key works after the death too.
    if (Input::GetKeyDown(Key::T)) {
        if (PlayerData* data = playerData.Get()) {
            data->CheatLevelUp();
        }
    }
    // The target search stands before the death check and so goes on after the death, unlike the
    // position update and the abilities.
    SearchTargets();
    if (GlobalVar::playerDead) {
        return;
    }
    // Stored before the abilities run, so whatever reads CurrentPosition during their work gets
    // this frame's position.
    currentPosition = transform().Position();
    WorkOnAbilities();
}

void Player::OnStep() {
    if (GlobalVar::playerDead) {
        return;
    }
    if (PlayerController* controller = playerController.Get()) {
        controller->PhysicsMovement();
    }
    // The pull aims at CurrentPosition, which OnFrame stores, and not at the live transform.
    if (PickUpCollector* collector = pickUpCollector.Get()) {
        collector->MoveToPlayer();
    }
}

void Player::Dead() {
    // From here on OnStep returns at once and OnFrame stops after the target search.
    GlobalVar::playerDead = true;
    if (PlayerController* controller = playerController.Get()) {
        controller->PlayerDead();
    }
    ArmsPlayerDead();
    // Every taken ability is reset and leaves its slot.
    ResetAbilities();
}

// Casts the fan from the origin moved to the sight height, gathers every hit in hitPoints, then
// picks one by index.
bool Player::Raycasting(float viewDistance, float fov, int32_t rayCount, bool randomTarget,
                        Vec3 origin, Vec3& hitPosition) {
    hitPosition = vec3::zero;
    const float y = GlobalVar::RaycastYPosition;
    const float a0 = GlobalVar::GetAngleFromVectorFloat(RotatorForwardDirection());
    // Cleared before the early returns, so a failed query leaves no hits of an earlier one behind;
    // randomHitPointsNumber, however, keeps its old value.
    hitPoints.clear();
    if (rayCount < 0) {
        return false;
    }
    const Vec3 from{origin.x, y, origin.z};
    // A rayCount of 0 still casts one ray, at the starting heading, and the step of 0 avoids a
    // division by zero.
    const float step = rayCount > 0 ? fov / static_cast<float>(rayCount) : 0.0f;
    // Facing 90° with fov 345, the start is 90 − 172.5 = −82.5, raised to 277.5. With 24 steps of
    // 14.375° the last ray has turned 23 of them and ends at −53.125, so the headings passed on
    // may be negative.
    float angle = a0 - fov / 2.0f;
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // One broadphase walk for the whole fan; with no enemy within reach every ray misses.
    if (!fan.Begin(from, viewDistance, enemyLayerMask)) {
        return false;
    }
    for (int32_t i = 0; i <= rayCount; ++i) {
        const Vec3 dir = GlobalVar::GetVectorFromAngle(angle);
        RaycastHit hit;
        if (fan.Cast(dir, hit)) {
            const Vec3 gap = hit.point - from;
            // The squared gap is enough to rank the hits and saves a square root per ray;
            // ReturnClosePoint compares on the same scale.
            hitPoints.emplace_back(hit.point, angle, Dot(gap, gap));
        }
        // The first two rays share the starting heading; the angle is not wrapped again.
        if (i > 0) {
            angle -= step;
        }
    }
    if (hitPoints.empty()) {
        return false;
    }
    // The list is not empty here, so index 0 exists. The random pick must stay below the size,
    // which relies on the integer Random leaving out its upper bound.
    const int32_t index = randomTarget
                              ? GlobalVar::Random(0, static_cast<int32_t>(hitPoints.size()))
                              : ReturnClosePoint(hitPoints);
    // Kept for the longer overload, which looks up the chosen ray's heading with it.
    randomHitPointsNumber = index;
    hitPosition = hitPoints[static_cast<size_t>(index)].hitPoint;
    return true;
}

bool Player::Raycasting(float viewDistance, float fov, int32_t rayCount, bool randomTarget,
                        Vec3 origin, Vec3& hitPosition, Vec3& endPoint, Vec3& endDirection) {
    // Zeroed before the query, so all three outputs are zero when nothing is hit.
    endPoint = vec3::zero;
    endDirection = vec3::zero;
    if (!Raycasting(viewDistance, fov, rayCount, randomTarget, origin, hitPosition)) {
        return false;
    }
    // The index is valid because the successful call just above refilled hitPoints and chose from
    // it.
    const float a = hitPoints[static_cast<size_t>(randomHitPointsNumber)].angle;
    endDirection = GlobalVar::GetVectorFromAngle(a);
    // The end point ignores where the ray hit: with a viewDistance of 6 and a hit 2 units away,
    // hitPosition is 2 from the raised origin and endPoint 6.
    endPoint = Vec3{origin.x, GlobalVar::RaycastYPosition, origin.z} + endDirection * viewDistance;
    return true;
}

Vec3 Player::RaycastingFromAngle(Vec3 a, float angle, float distance) const {
    return Vec3{a.x, GlobalVar::RaycastYPosition, a.z} +
           GlobalVar::GetVectorFromAngle(angle) * distance;
}

int32_t Player::ReturnClosePoint(const std::vector<RaycastHitPoint>& list) {
    // Squared distances throughout: only hits nearer than 99 units count.
    float best = 9801.0f;
    int32_t index = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // The strict comparison keeps the first of equally near hits: squared distances 25, 9, 9
        // give index 1. If no hit is near enough the result stays 0, so a caller must not index an
        // empty list with it.
        if (list[i].distance < best) {
            best = list[i].distance;
            index = static_cast<int32_t>(i);
        }
    }
    return index;
}

// --- Calls into the character's parts ---------------------------------------------------
// The hub keeps its order of calls here; a part the scene did not set is skipped.

void Player::ResetAbilities() {
    if (BuffController* buffs = buffController.Get()) {
        buffs->_Reset();
    }
}

void Player::ResetArms() {
    if (HandController* arms = handController.Get()) {
        arms->_Reset();
    }
}

void Player::ChangeArmsWeapons() {
    HandController* arms = handController.Get();
    Armory* gunArmory = armory.Get();
    // Both parts are needed, since the template comes from the armory and goes to the arms; with
    // either one missing the weapons stay as they are.
    if (arms && gunArmory) {
        arms->ChangeWeapons(gunArmory->GetCurrentGunTemplate());
    }
}

void Player::LoadGunBuffs() {
    BuffController* buffs = buffController.Get();
    const Armory* gunArmory = armory.Get();
    if (buffs && gunArmory) {
        buffs->LoadNewBuffs(gunArmory->GetCurrentGunBuffs());
    }
}

void Player::SearchTargets() {
    if (HandController* arms = handController.Get()) {
        arms->SearchTargets();
    }
}

void Player::WorkOnAbilities() {
    if (BuffController* buffs = buffController.Get()) {
        buffs->WorkOn();
    }
}

void Player::ArmsPlayerDead() {
    if (HandController* arms = handController.Get()) {
        arms->PlayerDead();
    }
}

// This heading is the middle of the sight fan. The arms are asked first, then the movement's
// rotator, and the character's own transform is the last resort, so a query has a facing even when
// neither part is set.
Vec3 Player::RotatorForwardDirection() const {
    if (const HandController* arms = handController.Get()) {
        return arms->RotatorForwardDirection();
    }
    // Without arms the movement's rotator is read, which the scene sets to the same
    // turning pivot.
    if (const PlayerController* controller = playerController.Get()) {
        if (const GameObject* pivot = controller->rotator.Get()) {
            return pivot->transform().Forward();
        }
    }
    return transform().Forward();
}

}  // namespace gw
