#pragma once
// The battle scene (build index 1) as far as the character, its pickups, the floor and
// the HUD go: the battle set-up object first, then the pools and damage numbers it
// readies, the character with its rig, body, magnet and vitals, the nine floor tiles, the
// follow camera, the light and the HUD. The weapons, abilities and enemies attach to the
// objects named in BattleScene.
//
// Physics: a PhysicsWorld must exist before the scene is built (the app makes one); the
// builder writes the battle's layer matrix into it.
//
// Usage:
//   runtime.RegisterScene(kBattleScene, "Battle", [](Runtime& rt) { BuildBattleScene(rt); });

#include <string>

#include "scenes/BattleContent.h"
#include "scenes/CharacterModel.h"
#include "scenes/Hud.h"

namespace gw {

class DamageTextSpawner;
class GameObject;
class LevelManager;
class LevelScrolling;
class Player;
class PoolChest;
class PoolMoney;
class Runtime;
class Spawner;

struct BattleScene {
    LevelManager* levelManager = nullptr;
    PoolMoney* poolMoney = nullptr;
    PoolChest* poolChest = nullptr;
    DamageTextSpawner* damageTextSpawner = nullptr;
    GameObject* character = nullptr;
    Player* player = nullptr;
    CharacterRig rig;
    LevelScrolling* floor = nullptr;
    Spawner* spawner = nullptr;
    GameObject* movingWithPlayer = nullptr;  // kept at the character's position by the floor
    BattleHud hud;
};

struct GameContent;

struct BattleSceneOptions {
    // The content the game loaded and checked at start. Without it (tests, tools) the
    // builder reads `contentFolder` itself and logs what does not read.
    const GameContent* content = nullptr;
    std::string contentFolder;  // empty: the game's content folder
};

BattleScene BuildBattleScene(Runtime& runtime, const BattleSceneOptions& options = {});

}  // namespace gw
