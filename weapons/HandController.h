#pragma once
// The character's arms as one: hands them the facing every frame, gives them their guns,
// resets them at battle start and stills them when the character dies.
//
// Usage (the player hub):
//   handController._Reset();                                  // battle start
//   handController.ChangeWeapons(armory.GetCurrentGunTemplate());
//   handController.SearchTargets();                           // every frame, also after death
//   handController.PlayerDead();

#include <vector>

#include "platform/animation/ChainIKConstraint.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Template.h"

namespace gw {

class Gun;
class Hand;

class HandController : public Component {
  public:
    std::vector<Handle<Hand>> hands;  // the arms, in a fixed order
    Handle<ChainIKConstraint> headChainIKConstraint;
    Handle<GameObject> rotator;  // the turning body; its forward axis is the facing

    // The head's IK weight while the character lies dead.
    static constexpr float deadHeadWeight = 0.05f;

    void _Reset();
    void ChangeWeapons(const Template& gunTemplate);
    void SearchTargets();
    void PlayerDead();
    Vec3 RotatorForwardDirection() const;
    // The arms' guns in arm order, gathered into a list of the controller's own (valid
    // until the next call), so a gun card taken in a battle does not allocate one.
    const std::vector<Gun*>& ReturnGuns() const;

  private:
    mutable std::vector<Gun*> guns_;
};

}  // namespace gw
