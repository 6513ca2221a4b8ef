#pragma once
// One blade of the saw ring: a trigger volume that hurts every enemy entering it (again on
// each new entry, no knock-back) and a blade model that spins on its own, 360 degrees a
// second. SawsBuff places the blades on the ring and turns the ring.
//
// Usage:
//   saw.InitSaw(45, {0, 0, 1.5f}, IdentityQuat(), true);   // local to the ring
//   saw.Hide();

#include <cstdint>

#include "core/DamageLedger.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class Saw : public Component {
  public:
    Handle<GameObject> rotateModelTransform;  // the blade model
    int32_t damage = 0;
    float speed = 360.0f;  // the blade's own spin, degrees per second
    DamageSource source = DamageSource::Other;
    Handle<ParticleSystem> sparks;  // optional: thrown off while the blade is out

    // Places the blade on its ring (local position and rotation) with its damage.
    void InitSaw(int32_t damageValue, Vec3 position, Quat rotation, bool isActive);
    void Hide();

    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
