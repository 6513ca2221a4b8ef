#pragma once
// Something lying on the floor that the character's magnet pulls in: a coin or a chest.
// Its own small sphere trigger meets only the magnet (the layer matrix sees to that); the
// first contact hands it to the PickUpCollector and switches the trigger off, so it joins
// the pull once. Pickups live in pools and are spawned again in place.
//
// States: hidden in its pool → lying (active, trigger on) → pulled (trigger off) →
// collected (hidden).

#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class PickUpObject : public Component {
  public:
    Handle<SphereCollider> sphereCollider;

    // What arriving at the character does; the base only hides the pickup.
    virtual void Collect();
    void Hide();
    // One step of the pull: `myPosition` is where the pickup was before it moved at most
    // speed × the physics step towards `endPosition`.
    void MoveTo(Vec3& myPosition, Vec3 endPosition, float speed);

    void OnTriggerStay(Collider& other) override;

  protected:
    // First step of every spawn: trigger on, object shown.
    void Spawn();

  private:
    void PlayerEnter();
};

}  // namespace gw
