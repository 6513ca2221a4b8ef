#pragma once
// Shared set-up of the character and battle-world tests: a runtime with a physics world
// on the battle's layers, the shared state as a new battle finds it, and a bare character
// (body, movement, vitals, magnet, hub) to build small scenes around.

#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"

namespace gw {

class GameObject;
class Player;
class PlayerController;
class PlayerData;
class PickUpCollector;

namespace playertest {

// GlobalVar's per-battle state and modifiers at their battle-start values, the game's
// generator seeded, the input facade fresh.
void ResetBattleStatics(uint32_t seed = 7);

// A runtime with a physics world on the battle's layer matrix. Frames are exactly one
// physics step long, so one Step() is one movement step.
struct World {
    World();
    ~World();
    void Step(int frames = 1);

    Runtime runtime;
    PhysicsWorld physics;
};

struct Character {
    GameObject* root = nullptr;
    GameObject* rotator = nullptr;
    Player* player = nullptr;
    PlayerController* controller = nullptr;
    PlayerData* data = nullptr;
    PickUpCollector* collector = nullptr;
};

// At the origin, facing +z; built in its own scope, so its creation callbacks have run.
Character MakeCharacter(Runtime& runtime);

// A solid sphere on the enemy layer.
GameObject& MakeEnemyBody(Runtime& runtime, Vec3 position, float radius = 0.3f);

}  // namespace playertest
}  // namespace gw
