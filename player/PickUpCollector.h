#pragma once
// The character's magnet: pickups that touched its sphere are pulled in a straight line
// towards a point 1.1 above the floor under the character, at constant speed, re-aimed
// every physics step, and collected in the step that starts with them within 0.25 units.
//
// Usage:
//   collector.MagneticRadius(PickUpCollector::kBaseRadius);  // battle start; the loot-range
//                                                            // modifier raises it
//   collector.MoveToPlayer();          // every physics step while the character lives
//   collector.StopPull();              // the battle's reward is paid
//
// Once the end panel has banked the battle's money nothing collected later would reach
// the bank (nor should a late coin's experience raise a level under the panel), so the
// pull stops there for good, as it does when the character dies: pickups in flight stay
// where they are and credit nothing, and what the panel paid is what the player has.

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "player/PickUpObject.h"

namespace gw {

class PickUpCollector : public Component {
  public:
    // The magnet's radius at the start of every battle, before the loot-range modifier; the
    // scene builds the volume at this size and the hub's reset sets it again.
    static constexpr float kBaseRadius = 1.25f;

    Handle<SphereCollider> magnetCollider;
    std::vector<Handle<PickUpObject>> movable;  // in the order they touched the magnet
    std::vector<Handle<PickUpObject>> remove;   // collected in this step
    const float TOLERANCE = 0.25f;              // arrival distance, world units
    const float speed = 5.0f;                   // pull speed, world units per second

    PickUpCollector();

    void Add(PickUpObject& pickUp);
    void MoveToPlayer();
    void StopPull() { stopped_ = true; }
    bool PullStopped() const { return stopped_; }
    // radius × (1 + loot-range modifier ÷ 100) while the modifier is above 0.
    void MagneticRadius(float radius);

  private:
    void Remove(const Handle<PickUpObject>& pickUp);

    bool stopped_ = false;
};

}  // namespace gw
