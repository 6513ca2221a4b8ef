/*
 * Each physics step reads the two stick axes, moves the rigidbody along their direction, then
 * turns the body and picks the animation from the same stored reading. OnCreate must run first,
 * since it finds the rigidbody the step moves. A part whose handle is empty is skipped while the
 * rest of the step still runs.
 */
#include "player/PlayerController.h"

#include "core/GlobalVar.h"
#include "platform/input/Input.h"
#include "platform/runtime/Time.h"

namespace gw {

void PlayerController::OnCreate() {
    _rigidbody = gameObject().GetComponent<Rigidbody>();
}

void PlayerController::PhysicsMovement() {
    const float h = Input::GetAxis(_horizontalAxis);
    const float v = Input::GetAxis(_verticalAxis);
    _moveVector = {h, 0.0f, v};
    const float length = Length(_moveVector);
    // Dividing by the length drops how far the stick is pushed: (0.3, 0, 0.4) has length 0.5 and
    // gives (0.6, 0, 0.8). Near zero the division is avoided.
    const Vec3 direction = length > 1e-5f ? _moveVector / length : vec3::zero;
    const float dt = Time::FixedDeltaTime();
    if (Rigidbody* body = _rigidbody.Get()) {
        body->MovePosition(body->Position() + direction * baseSpeed * dt);
        // Pushes from enemies must never carry over into the next step.
        body->SetVelocity(vec3::zero);
    }
    RotationToMoveVector(_moveVector);
    if (PlayerAnimator* animator = playerAnimator.Get()) {
        const bool moving = _moveVector.x != 0.0f || _moveVector.z != 0.0f;
        animator->ChangeAnimation(moving ? PlayerAnimation::Move : PlayerAnimation::Idle);
    }
}

void PlayerController::RotationToMoveVector(Vec3 /*moveVector*/) {
    // Works on the stored reading whatever it is passed, as the step always hands it that.
    if (Dot(_moveVector, _moveVector) < 9.9999994e-11f) {
        return;  // a released stick keeps the facing
    }
    GameObject* body = rotator.Get();
    if (!body) {
        return;
    }
    Transform& t = body->transform();
    // A step of 0.02 s at speed 8 closes 0.16 of the remaining angle; the clamp keeps a long step
    // from turning past the target.
    const float factor = Clamp01(Time::FixedDeltaTime() * static_cast<float>(rotationSpeed));
    t.SetLocalRotation(Slerp(t.LocalRotation(), LookRotation(_moveVector, vec3::up), factor));
}

void PlayerController::CalculateSpeedBuff() {
    GlobalVar::CheckModificator(baseSpeed, GlobalVar::movespeedModifBuff, MathAction::Plus);
}

void PlayerController::PlayerDead() {
    if (Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(vec3::zero);
    }
    if (PlayerAnimator* animator = playerAnimator.Get()) {
        animator->ChangeAnimation(PlayerAnimation::Dead);
    }
}

}  // namespace gw
