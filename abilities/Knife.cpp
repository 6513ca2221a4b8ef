#include "abilities/Knife.h"

#include "core/GameEnums.h"
#include "enemies/Enemy.h"
#include "platform/runtime/Transform.h"

namespace gw {

void Knife::Spawn(Vec3 position, Quat rotationToTarget, int32_t damageValue, float speedValue,
                  float timeALiveValue, float repelModifValue, float repelTimeValue) {
    repelModif = repelModifValue;
    repelTime = repelTimeValue;
    InitBase(position, rotationToTarget, damageValue, speedValue, timeALiveValue);
    if (ParticleSystem* streak = trail.Get()) {
        // A knife thrown again mid-flight leaves its old streak where it was.
        streak->Stop(true);
        streak->Play();
    }
}

void Knife::ChangeScale(Vec3 newScale) {
    transform().SetLocalScale(newScale);
}

void Knife::Contact(Enemy& enemy) {
    enemy.TakeDamage(damage, TypeDamage::Default, repelModif, repelTime, source);
    // Hiding turns the sphere off at once, so a second enemy in the same step is spared.
    HideObject();
}

}  // namespace gw
