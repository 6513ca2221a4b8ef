/*
 * Poses one blade, spins its model and hurts what enters its trigger. Hide only deactivates the
 * object, so damage and pose stay until the next InitSaw.
 */
#include "abilities/Saw.h"

#include "core/GameEnums.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace gw {

void Saw::InitSaw(int32_t damageValue, Vec3 position, Quat rotation, bool isActive) {
    damage = damageValue;
    transform().SetLocalPosition(position);
    transform().SetLocalRotation(rotation);
    gameObject().SetActive(isActive);
    if (ParticleSystem* effect = sparks.Get(); effect && isActive) {
        effect->Play();  // nothing when it already plays
    }
}

void Saw::Hide() {
    gameObject().SetActive(false);
}

void Saw::OnFrame() {
    // Only the model turns, so the pose InitSaw gave the root stays fixed: 360 degrees per second
    // over 0.02 s is 7.2 degrees.
    if (GameObject* blade = rotateModelTransform.Get()) {
        blade->transform().Rotate({0.0f, speed * Time::DeltaTime(), 0.0f});
    }
}

void Saw::OnTriggerEnter(Collider& other) {
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
        enemy->TakeDamage(damage, TypeDamage::Default, source);
    }
}

}  // namespace gw
