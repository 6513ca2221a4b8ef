#pragma once
// A small battle field for the area and companion ability tests: the weapons tests' world
// (physics, a player hub on the character with its armory, standing enemies that log their
// hits) plus the ability under test, made the way the battle scene makes it: its shipped
// content, its pools through the look seam, and a ticker that runs its cooldown every frame.
// Frames are one physics step (0.02 s) long.

#include <string>

#include "abilities/Buff.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/runtime/Runtime.h"
#include "tests/game/weapons/WeaponsTestSupport.h"

namespace gw::abilitytest {

// An enemy whose death ends the level, as the last boss's does.
class LastBoss : public test::LoggedEnemy {
  protected:
    void CheckKill() override;
};

class AbilityField : public test::WeaponsWorld {
  public:
    AbilityField();
    ~AbilityField();

    GameObject* pools = nullptr;
    Ticker* ticker = nullptr;
    int levelCompletes = 0;  // raises of the level's end seen since the field was made

    // The ability `name` with its shipped content and pools; its start (the event
    // subscriptions) runs on the next frame.
    template <class T>
    T& AddAbility(const std::string& name) {
        Runtime::BuildScope scope(runtime);
        GameObject& object = runtime.CreateObject(name);
        T& buff = object.AddComponent<T>();
        Ready(buff, name);
        return buff;
    }
    LastBoss& AddLastBoss(Vec3 position, int32_t health);

    // Takes the card and upgrades it to `level` as the controller does, and ticks it every
    // frame from then on.
    void Take(Buff& buff, int level = 1);
    // Moves the character; the hub reads its position in its next frame.
    void MoveCharacter(Vec3 position);
    // Seconds of game time as whole frames.
    void Seconds(float seconds);

  private:
    void Ready(Buff& buff, const std::string& name);
};

}  // namespace gw::abilitytest
