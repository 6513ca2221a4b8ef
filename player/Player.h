#pragma once
// The character's hub: the one component the rest of the game reaches (Player::instance)
// to find the character's arms, abilities, vitals, magnet and position. It starts the
// battle for the character, drives its parts every frame and physics step while it lives,
// stops them when it dies, and answers the sight-fan queries with which the active
// abilities find enemies around the character.
//
// Sight fan: rayCount + 1 horizontal rays at height 1.1 starting at the facing − fov / 2
// and turning towards lower headings. Rays 0 and 1 share the first heading, so with the
// callers' fov 345 and 24 rays the 25 rays use 24 headings and leave a 29.375° gap behind
// the character.
//
// Usage:
//   Vec3 target;
//   if (Player::instance->Raycasting(6, 345, 24, false, origin, target)) { ... }
//   Player::instance->GetPlayerData()->TakeDamage(10);

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/RayFan.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

// Parts of the character that other systems provide.
class Armory;
class Gun;
class BuffController;
class HandController;

class PickUpCollector;
class PlayerController;
class PlayerData;

// One hit of a sight fan.
struct RaycastHitPoint {
    Vec3 hitPoint{0.0f};
    float angle = 0.0f;     // the ray's heading, degrees
    float distance = 0.0f;  // squared, from the ray's origin to hitPoint

    RaycastHitPoint() = default;
    RaycastHitPoint(Vec3 point, float heading, float squaredDistance)
        : hitPoint(point), angle(heading), distance(squaredDistance) {}
};

class Player : public Component {
  public:
    static inline Handle<Player> instance;

    Handle<Armory> armory;
    Handle<BuffController> buffController;
    Handle<HandController> handController;
    Handle<PickUpCollector> pickUpCollector;
    Handle<PlayerController> playerController;
    Handle<PlayerData> playerData;
    uint32_t enemyLayerMask = 0;
    std::vector<RaycastHitPoint> hitPoints;  // the last fan's hits, reused by every query
    Vec3 currentPosition{0.0f};
    int32_t randomHitPointsNumber = 0;

    Player();

    // The fan around the character's facing; the chosen hit (the nearest, or a random
    // one) in `hitPosition`. False, with a zero `hitPosition`, when nothing was hit.
    bool Raycasting(float viewDistance, float fov, int32_t rayCount, bool randomTarget, Vec3 origin,
                    Vec3& hitPosition);
    // The same, and the chosen ray's direction and the point at its full length.
    bool Raycasting(float viewDistance, float fov, int32_t rayCount, bool randomTarget, Vec3 origin,
                    Vec3& hitPosition, Vec3& endPoint, Vec3& endDirection);
    // The point `distance` from `a` along `angle`, at the sight height.
    Vec3 RaycastingFromAngle(Vec3 a, float angle, float distance) const;

    // The component parts, valid for the call; null where the scene set none.
    Armory* GetArmory() const;
    // The gun in each arm (the gun upgrade cards change them all); empty without arms.
    // Valid until the next call.
    const std::vector<Gun*>& GetGuns() const;
    BuffController* GetBuffController() const;
    PlayerData* GetPlayerData() const;
    PickUpCollector* GetPickUpCollector() const;
    // The character's position, taken once a frame while it lives; kept after the death.
    Vec3 CurrentPosition() const { return currentPosition; }
    uint32_t EnemyMask() const { return enemyLayerMask; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnStep() override;

  private:
    friend struct PlayerTestAccess;

    RayFan fan;

    void StartNewGame();
    void _Reset();
    void ChangeGun();
    static int32_t ReturnClosePoint(const std::vector<RaycastHitPoint>& list);
    void Dead();

    // Calls into the arms, the abilities and the armory: each is one call of the hub's
    // order, skipped when the scene set no such part.
    void ResetAbilities();
    void ResetArms();
    void ChangeArmsWeapons();
    void LoadGunBuffs();
    void SearchTargets();
    void WorkOnAbilities();
    void ArmsPlayerDead();
    Vec3 RotatorForwardDirection() const;
};

}  // namespace gw
