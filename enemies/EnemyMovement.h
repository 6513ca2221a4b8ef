#pragma once
// Walks the enemy's rigid body straight towards a point, turns its model to face the walk,
// and plays the knock-back: for a while the walk goes backwards at a changed speed.

#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Sequence.h"

namespace gw {

class EnemyMovement : public Component {
  public:
    Handle<Rigidbody> _rigidbody;
    Handle<GameObject> rotator;  // the model's pivot, turned to face the walk
    float speed = 0.0f;
    int32_t rotationSpeed = 8;
    float timer = 0.0f;       // seconds of the current recoil
    float repelModif = 1.0f;  // multiplies speed; the recoil's factor during a recoil
    bool isBusy = false;      // a recoil runs: the walk goes backwards

    void SetSpeed(float newSpeed);
    // Starts a recoil, or renews a running one: its count restarts from 0 with the new
    // factor, but it keeps the length it was started with.
    void Repel(float newRepelModif, float repelTime);
    // One walking step. Stands still and reports `canAttack` when the character is within
    // `attackDistance` of this enemy (always the character, whatever `target` is).
    void MoveToTarget(Vec3 target, float attackDistance, bool& canAttack);

  private:
    Sequence RepelRoutine(float repelTime);
    void RotationToMoveVector(Vec3 direction);

    SequenceHandle repelSequence_;
};

}  // namespace gw
