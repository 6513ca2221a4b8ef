/*
 * Runs one arm: find an enemy, steer the hand towards it, fire. Searching and moving both steer
 * through MoveToTarget, so the hand keeps following its last target between searches. Two flags
 * tie the steps together: `isHit`, set by the latest cast, permits firing and turns the IK blend
 * up or down, while `isCanShot` is raised by ReloadTimer and used up by CanFire. CanFire then
 * sends the arm back to searching.
 */
#include "weapons/Hand.h"

#include <algorithm>

#include "core/GlobalVar.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "player/Player.h"
#include "weapons/Gun.h"

namespace gw {
namespace {

// Hits this far away or further are never chosen (99 units, squared).
constexpr float kFarthestTargetSquared = 9801.0f;
// Shorter aim vectors count as having no direction, which avoids dividing by a length near zero.
constexpr float kMinAimLength = 1e-5f;

}  // namespace

Hand::Hand() {
    // Room for the default fan of 25 rays, so a search does not have to grow the list.
    hitTargets.reserve(32);
}

uint32_t Hand::EnemyMask() const {
    // Zero stands for "not set", so the override cannot be used to ask for an empty mask.
    if (enemyMaskOverride != 0) {
        return enemyMaskOverride;
    }
    Player* player = Player::instance.Get();
    return player ? player->EnemyMask() : 0u;
}

void Hand::_Reset() {
    if (ChainIKConstraint* ik = chainIKConstraint.Get()) {
        ik->SetWeight(0.0f);
    }
    searchTimer = 0.0f;
    // Also the way out of Idle: no step of UpdateState leaves that state by itself.
    handState = HandState::SearchTarget;
}

void Hand::GetNewGun(const Template& gunTemplate) {
    if (Gun* old = gun.Get()) {
        Runtime::Current().Destroy(old->gameObject());
    }
    GameObject* slot = gunSlot.Get();
    GameObject& copy =
        Runtime::Current().Instantiate(gunTemplate, slot ? &slot->transform() : &transform());
    Gun* fresh = copy.GetComponent<Gun>();
    // Null when the template carries no Gun; the reload then never completes, because ReloadTimer
    // needs a gun to ask for its interval.
    gun = fresh;
    copy.transform().SetLocalPosition(vec3::zero);
    if (fresh) {
        fresh->_Reset();
    }
}

void Hand::UpdateState(Vec3 aimDirection) {
    switch (handState) {
        case HandState::MoveToTarget:
            MoveToTarget();
            break;
        case HandState::SearchTarget:
            SearchTarget(aimDirection);
            break;
        case HandState::Idle:
            IdleState();
            break;
    }
    ReloadTimer();
    LerpChainIKConstraint();
}

void Hand::IdleState() {
    handState = HandState::Idle;
    // With no hit, LerpChainIKConstraint lowers the weight to zero over the following frames
    // instead of dropping the arm at once.
    isHit = false;
    isCanShot = false;
}

void Hand::SearchTarget(Vec3 aim) {
    searchTimer += Time::DeltaTime();
    // The timer is tested first, so no rays are cast before it is due. A true result means at
    // least one hit was stored, which makes the index below valid even when it is the fallback 0.
    if (searchTimer >= searchRate && Raycasting(transform().Position(), aim)) {
        searchTimer = 0.0f;
        handState = HandState::MoveToTarget;
        targetTransform =
            hitTargets[static_cast<size_t>(ReturnCloseTargetNumber(hitTargets))].hitPoint;
    }
    MoveToTarget();
}

bool Hand::Raycasting(Vec3 origin, Vec3 aim) {
    startingAngle = GlobalVar::GetAngleFromVectorFloat(aim) - fov / 2.0f + offsetAngle;
    if (startingAngle < 0.0f) {
        startingAngle += 360.0f;
    }
    hitTargets.clear();
    isHit = false;
    // A count of 0 still casts one ray, and the step below avoids dividing by it.
    if (rayCount < 0) {
        return false;
    }
    if (hitTargets.capacity() < static_cast<size_t>(rayCount) + 1) {
        hitTargets.reserve(static_cast<size_t>(rayCount) + 1);
    }
    const float step = rayCount > 0 ? fov / static_cast<float>(rayCount) : 0.0f;
    const uint32_t mask = EnemyMask();
    // The origin takes the shared ray height in place of the arm's own, so arms at different
    // heights search the same level plane.
    const Vec3 from{origin.x, GlobalVar::RaycastYPosition, origin.z};
    // One broadphase walk for the whole fan; with no enemy within reach every ray misses.
    if (!fan.Begin(from, viewDistance, mask)) {
        // Counted as if cast, so a search adds rayCount + 1 whether or not the walk found
        // anything.
        raysCast += rayCount + 1;
        return false;
    }
    float angle = startingAngle;
    for (int32_t i = 0; i <= rayCount; ++i) {
        RaycastHit hit;
        ++raysCast;
        if (fan.Cast(GlobalVar::GetVectorFromAngle(angle), hit)) {
            isHit = true;
            const Vec3 d = hit.point - from;
            Transform* enemy = hit.transform();
            // One enemy can appear several times, once for each ray that hit it.
            hitTargets.push_back(
                {enemy ? Handle<GameObject>(enemy->gameObject()) : nullptr, Dot(d, d)});
        }
        // The first two rays share the starting angle.
        if (i >= 1) {
            angle -= step;
        }
    }
    return isHit;
}

int Hand::ReturnCloseTargetNumber(const std::vector<RaycastTargetPoint>& targets) {
    int best = 0;
    float bestDistance = kFarthestTargetSquared;
    for (size_t i = 0; i < targets.size(); ++i) {
        // The strict comparison keeps the earlier of equals: squared distances {16, 9, 9} give
        // index 1. An empty list gives 0 as well, so callers must check for hits before indexing.
        if (targets[i].distance < bestDistance) {
            bestDistance = targets[i].distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void Hand::MoveToTarget() {
    // A destroyed enemy gives way to the rest point; a hidden one still counts.
    const GameObject* target = targetTransform.Get();
    if (!target) {
        target = localHandNonTargetPosition.Get();
    }
    const Vec3 t = target ? target->transform().Position() : transform().Position();
    const Vec3 h = transform().Position();
    const Vec3 aimPoint{t.x, GlobalVar::RaycastYPosition + handPositionY, t.z};
    const Vec3 look = aimPoint - h;
    const float length = Length(look);
    const Vec3 n = length > kMinAimLength ? look / length : vec3::zero;
    // A level look of (3, 0, 4) has length 5, so with a range of 0.6 the goal lies 0.36 along x
    // and 0.48 along z from the arm.
    const Vec3 goal{h.x + n.x * handRange, h.y + handPositionY, h.z + n.z * handRange};
    SetAimDirection(goal, look);

    const GameObject* hand = controllerHand.Get();
    const ChainIKConstraint* ik = chainIKConstraint.Get();
    if (!isHit || !hand || !ik) {
        return;
    }
    const Vec3 gap = hand->transform().Position() - goal;
    // The weight can be compared with its full value because the blend clamps to exactly that;
    // from zero it takes a quarter of a second at 4 per second.
    if (Dot(gap, gap) < TOLERANCE * TOLERANCE && ik->Weight() >= chainIKConstraintWeight) {
        CanFire(aimPoint);
    }
}

void Hand::SetAimDirection(Vec3 goal, Vec3 look) {
    GameObject* hand = controllerHand.Get();
    if (!hand) {
        return;
    }
    Transform& t = hand->transform();
    const float dt = Time::DeltaTime();
    t.SetPosition(MoveTowards(t.Position(), goal, handAnimationSpeed * dt));
    const Quat wanted = LookRotation(look, vec3::up) * Euler(rotationHandOffset);
    // Turns by a share of the remaining angle, about 13% in a frame of 1/60 s. The clamp stops a
    // frame longer than 0.125 s from turning past the goal.
    t.SetRotation(Slerp(t.Rotation(), wanted, Clamp01(dt * handRotationSpeed)));
}

void Hand::CanFire(Vec3 aimPoint) {
    if (isCanShot) {
        isCanShot = false;
        if (Gun* g = gun.Get()) {
            g->Shot(aimPoint);
        }
    }
    // Searches again whether or not a shot left.
    handState = HandState::SearchTarget;
}

void Hand::ReloadTimer() {
    if (isCanShot) {
        return;
    }
    reloadTimer += Time::DeltaTime();
    const Gun* g = gun.Get();
    // The interval is asked for every frame, so a changed fire rate already counts for the reload
    // under way.
    if (g && reloadTimer >= g->ReturnFireTime()) {
        reloadTimer = 0.0f;
        isCanShot = true;
    }
}

void Hand::LerpChainIKConstraint() {
    ChainIKConstraint* ik = chainIKConstraint.Get();
    if (!ik) {
        return;
    }
    const float change = speedModifConstraintWeight * Time::DeltaTime();
    const float w = isHit ? std::min(ik->Weight() + change, chainIKConstraintWeight)
                          : std::max(ik->Weight() - change, 0.0f);
    ik->SetWeight(w);
}

}  // namespace gw
