#pragma once
// An arm of the character: finds enemies in a fan of level sight rays around the facing,
// picks the nearest hit, reaches for it through its chain IK constraint and fires its gun
// once the hand has arrived, the IK is fully blended in and the gun has reloaded.
//
// Each frame (UpdateState): the state's step (search, aim, or idle), then the reload timer,
// then the IK blend. Successful searches are at most one per 0.1 s; a fan that finds
// nothing is cast again every frame. An arm that arrives before its gun reloaded searches
// again instead of waiting, so the shot leaves in the frame after the reload completes.
//
// Headings: angle θ in degrees is the direction (cos θ, 0, sin θ). The fan's first two rays
// share the starting angle; later rays turn `fov / rayCount` degrees towards lower angles.
//
// Usage (HandController does this for every arm):
//   hand._Reset();
//   hand.GetNewGun(armory.GetCurrentGunTemplate());
//   hand.UpdateState(rotator.Forward());   // every frame

#include <cstdint>
#include <vector>

#include "platform/animation/ChainIKConstraint.h"
#include "platform/math/Vector.h"
#include "platform/physics/RayFan.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Template.h"

namespace gw {

class Gun;

enum class HandState { Idle = 0, SearchTarget = 1, MoveToTarget = 2 };

struct RaycastTargetPoint {
    Handle<GameObject> hitPoint;  // the enemy a ray hit
    float distance = 0.0f;        // squared, from the ray's origin to the hit point
};

class Hand : public Component {
  public:
    // Set on the arm's scene object.
    float fov = 200.0f;
    int32_t rayCount = 24;
    float viewDistance = 5.0f;
    float offsetAngle = 0.0f;
    float handRange = 0.6f;
    float handPositionY = 0.0f;
    Vec3 rotationHandOffset{0.0f};
    Handle<GameObject> gunSlot;
    Handle<GameObject> controllerHand;
    Handle<GameObject> localHandNonTargetPosition;
    Handle<ChainIKConstraint> chainIKConstraint;

    Handle<Gun> gun;
    HandState handState = HandState::SearchTarget;
    bool isHit = false;
    bool isCanShot = false;
    Handle<GameObject> targetTransform;
    std::vector<RaycastTargetPoint> hitTargets;
    float startingAngle = 0.0f;

    static constexpr float chainIKConstraintWeight = 1.0f;
    static constexpr float speedModifConstraintWeight = 4.0f;  // weight per second
    static constexpr float handAnimationSpeed = 5.0f;          // world units per second
    static constexpr float handRotationSpeed = 8.0f;
    float searchTimer = 0.0f;
    static constexpr float searchRate = 0.1f;
    float reloadTimer = 0.0f;
    static constexpr float TOLERANCE = 0.1f;

    // Rays cast by this arm since it was made (benchmarks and tests).
    int64_t raysCast = 0;
    // Set instead of the player hub's mask for an arm outside a battle (tools, benchmarks).
    uint32_t enemyMaskOverride = 0;

    Hand();

    void _Reset();
    void GetNewGun(const Template& gunTemplate);
    Gun* ReturnGun() const { return gun.Get(); }
    void UpdateState(Vec3 aimDirection);
    void IdleState();

    // The nearest-hit rule: smallest squared distance, the earlier entry on ties, never a
    // hit at 99 units or more; 0 when none qualifies.
    static int ReturnCloseTargetNumber(const std::vector<RaycastTargetPoint>& targets);

  private:
    RayFan fan;

    void SearchTarget(Vec3 aim);
    void MoveToTarget();
    void CanFire(Vec3 aimPoint);
    void ReloadTimer();
    bool Raycasting(Vec3 origin, Vec3 aim);
    void SetAimDirection(Vec3 goal, Vec3 look);
    void LerpChainIKConstraint();
    uint32_t EnemyMask() const;
};

}  // namespace gw
