#pragma once
// A small battle for the active ability tests: the weapons tests' world (physics, a player
// hub on the character, standing enemies that log their hits) plus the ability under test,
// made the way the battle scene makes it: its shipped content, its pools through the look
// seam, and a ticker that runs its cooldown every frame.

#include <string>

#include "abilities/Buff.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/runtime/Runtime.h"
#include "tests/game/weapons/WeaponsTestSupport.h"

namespace gw::abilitytest {

class ActiveWorld : public test::WeaponsWorld {
  public:
    ActiveWorld();
    ~ActiveWorld();

    GameObject* pools = nullptr;
    Ticker* ticker = nullptr;

    // The ability `name` with its shipped content and its pools made. Its start (the event
    // subscriptions) runs on the next frame.
    template <class T>
    T& AddAbility(const std::string& name) {
        Runtime::BuildScope scope(runtime);
        GameObject& object = runtime.CreateObject(name);
        T& buff = object.AddComponent<T>();
        Ready(buff, name);
        return buff;
    }

    // Takes the card and upgrades it to `level`, as the controller does, and ticks it
    // every frame from then on.
    void Take(Buff& buff, int level = 1);

    // Moves the character; the hub reads its position in its next frame.
    void MoveCharacter(Vec3 position);

  private:
    void Ready(Buff& buff, const std::string& name);
};

}  // namespace gw::abilitytest
