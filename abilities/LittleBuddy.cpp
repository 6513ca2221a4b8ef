/*
 * Moves the companion drone and fires its gun. Each physics step pulls it towards the character,
 * turns the body and spins the blades, while shooting happens only when FireToTarget is called.
 * Show and Hide switch the whole object on and off, and velocity carries the smoothing from one
 * step to the next.
 */
#include "abilities/LittleBuddy.h"

#include <algorithm>

#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "player/Player.h"

namespace gw {

void LittleBuddy::FireToTarget(Vec3 targetPosition, int32_t damage) {
    Gun* g = gun.Get();
    if (!g) {
        return;
    }
    g->damage = damage;
    g->Shot(targetPosition);
    // Turned after the shot, so the gun points at what it has just fired at.
    RotationGunToTarget(targetPosition);
}

void LittleBuddy::Show() {
    // A repeated call must not snap a drone already in flight back onto the character.
    if (gameObject().ActiveSelf()) {
        return;
    }
    gameObject().SetActive(true);
    // Speed left over from before the last Hide would otherwise push the drone away from its new
    // place.
    velocity = Vec3(0.0f);
    if (const Player* player = Player::instance.Get()) {
        transform().SetPosition(player->CurrentPosition());
    }
    if (PoolBullets* pool = poolBullets.Get()) {
        pool->CreateLittleBuddyBullets();  // made at battle start already: nothing new here
    }
}

void LittleBuddy::Hide() {
    gameObject().SetActive(false);
}

void LittleBuddy::OnStep() {
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    const Vec3 p = player->CurrentPosition();
    // Moving comes first, so the heading is taken from the new position.
    MoveToPlayer(p);
    RotationToMoveVector(p);
    RotateBlades();
}

void LittleBuddy::MoveToPlayer(Vec3 playerPosition) {
    transform().SetPosition(SmoothDamp(transform().Position(), playerPosition, velocity, smoothTime,
                                       Time::FixedDeltaTime()));
}

void LittleBuddy::RotationToMoveVector(Vec3 playerPosition) {
    GameObject* body = rotator.Get();
    if (!body) {
        return;
    }
    const Vec3 d = playerPosition - transform().Position();
    if (Dot(d, d) < 1e-10f) {
        return;  // on top of the character: keep the last heading
    }
    Transform& t = body->transform();
    // With a step of 0.02 s this is 0.16 of the remaining turn; the cap at 1 keeps long steps from
    // turning past the heading.
    const float fraction = std::min(rotationSpeed * Time::FixedDeltaTime(), 1.0f);
    t.SetLocalRotation(Slerp(t.LocalRotation(), LookRotation(d), fraction));
}

void LittleBuddy::RotationGunToTarget(Vec3 targetPosition) {
    if (GameObject* g = gunTransform.Get()) {
        Transform& t = g->transform();
        const Vec3 d = targetPosition - t.Position();
        // A target at the gun's own position gives no direction, so the gun keeps its rotation.
        if (Dot(d, d) > 1e-10f) {
            t.SetRotation(LookRotation(d));
        }
    }
}

void LittleBuddy::RotateBlades() {
    // At 360 degrees a second and a step of 0.02 s each blade turns 7.2 degrees.
    const float turn = speedBlades * Time::FixedDeltaTime();
    if (GameObject* left = leftBlade.Get()) {
        left->transform().Rotate({0.0f, -turn, 0.0f});
    }
    if (GameObject* right = rightBlade.Get()) {
        right->transform().Rotate({0.0f, turn, 0.0f});
    }
}

}  // namespace gw
