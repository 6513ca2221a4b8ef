/*
 * Moves an enemy one straight step per call and keeps the recoil state that reverses that step.
 * Repel moves nothing itself: it sets the factor and starts the sequence that holds isBusy, and
 * MoveToTarget reads both when it is next called. When the time is up, the sequence restores the
 * forward walk.
 */
#include "enemies/EnemyMovement.h"

#include <algorithm>

#include "platform/runtime/Time.h"
#include "player/Player.h"

namespace gw {
namespace {

Vec3 CharacterPosition(Vec3 fallback) {
    const Player* player = Player::instance.Get();
    return player ? player->CurrentPosition() : fallback;
}

}  // namespace

void EnemyMovement::SetSpeed(float newSpeed) {
    speed = newSpeed;
    repelModif = 1.0f;
    isBusy = false;
    if (Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(vec3::zero);
    }
}

void EnemyMovement::Repel(float newRepelModif, float repelTime) {
    timer = 0.0f;
    repelModif = newRepelModif;
    // A sequence stopped by the object's deactivation leaves isBusy set; SetSpeed at the
    // next Init clears it, so a running handle is the truth here.
    if (!isBusy || !repelSequence_.Running()) {
        repelSequence_ = StartSequence(RepelRoutine(repelTime));
    }
}

Sequence EnemyMovement::RepelRoutine(float repelTime) {
    isBusy = true;
    // Repel sets this shared timer back to 0, which is how a second hit prolongs the loop: with a
    // repelTime of 0.5, a hit after 0.3 seconds makes the recoil last about 0.8.
    while (timer < repelTime) {
        timer += Time::DeltaTime();
        co_await NextFrame();
    }
    repelModif = 1.0f;
    isBusy = false;
}

void EnemyMovement::MoveToTarget(Vec3 target, float attackDistance, bool& canAttack) {
    canAttack = false;
    Rigidbody* body = _rigidbody.Get();
    const Vec3 position = body ? body->Position() : transform().Position();
    const Vec3 character = CharacterPosition(position);
    const Vec3 toCharacter = character - position;
    // Without a Player the fallback makes this distance 0, so the enemy stands still and reports
    // that it can attack.
    if (Dot(toCharacter, toCharacter) <= attackDistance * attackDistance) {
        canAttack = true;
        return;
    }
    const Vec3 toTarget = target - position;
    const float distance = Length(toTarget);
    const Vec3 direction = distance > 1e-5f ? toTarget / distance : vec3::zero;
    const float step = speed * repelModif * Time::DeltaTime();
    const Vec3 next = isBusy ? position - direction * step : position + direction * step;
    if (body) {
        body->MovePosition(next);
        body->SetVelocity(vec3::zero);
    } else {
        transform().SetPosition(next);
    }
    // The direction still points at the target during a recoil, so the model faces forward while
    // it slides back.
    RotationToMoveVector(direction);
}

void EnemyMovement::RotationToMoveVector(Vec3 direction) {
    if (Dot(direction, direction) < 9.9999994e-11f) {
        return;
    }
    GameObject* pivot = rotator.Get();
    if (!pivot) {
        return;
    }
    Transform& t = pivot->transform();
    // With rotationSpeed 8 and a step of 0.02 seconds, 0.16 of the remaining turn is made; the cap
    // stops a long step from turning past the goal.
    const float fraction = std::min(1.0f, Time::DeltaTime() * static_cast<float>(rotationSpeed));
    t.SetLocalRotation(Slerp(t.LocalRotation(), LookRotation(direction, vec3::up), fraction));
}

}  // namespace gw
