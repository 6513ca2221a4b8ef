#pragma once
// Moves the character over the floor with the joystick axes and turns its body towards
// the way it runs. Any deflection of the stick runs at full speed: the stick gives only a
// direction. The player hub calls the step once per physics step while the character
// lives.
//
// Usage (scene set-up):
//   controller.playerAnimator = animator;
//   controller.rotator = pivot;     // the turning body; the sight fans follow its forward
//   controller.baseSpeed = 4;

#include <string>

#include "platform/math/Vector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "player/PlayerAnimator.h"

namespace gw {

class PlayerController : public Component {
  public:
    Handle<PlayerAnimator> playerAnimator;
    float baseSpeed = 4.0f;  // world units per second
    int rotationSpeed = 8;   // 0 to 20: share of the remaining turn per second
    Handle<GameObject> rotator;
    std::string _horizontalAxis = "Horizontal";
    std::string _verticalAxis = "Vertical";
    Vec3 _moveVector{0.0f};
    Handle<Rigidbody> _rigidbody;

    // One movement step: read the stick, move, drop any push, turn, animate.
    void PhysicsMovement();
    // Applies the movement-speed modifier to baseSpeed, once per battle.
    void CalculateSpeedBuff();
    void PlayerDead();

    void OnCreate() override;

  private:
    void RotationToMoveVector(Vec3 moveVector);
};

}  // namespace gw
