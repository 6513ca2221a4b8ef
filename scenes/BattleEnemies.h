#pragma once
// The enemy side of the battle scene, from content: the enemy kinds (content/enemies/*.json)
// become templates with their model (content/models/<shape>.json), animator and numbers;
// the level (content/level.json) becomes the spawner's data, a pool per regular and boss
// kind and the ghost, flower and dragon sets (all made once, when the scene is created),
// the spawn and ghost points that travel with the character, the respawn volumes around
// them, the enemy parent and the registry. The clock label the spawner keeps belongs to
// the HUD.
//
// Usage (the battle scene builder):
//   LevelManager& level = CreateLevelManager(runtime);        // the scene's first object
//   ...the rest of the scene...
//   BattleEnemies enemies = BuildBattleEnemies(runtime, {enemyLayer, respawnLayer, &ring});
//   level.enemyManager = enemies.enemyManager;  (and the pools, numbers and joystick)
//
// Bad content is reported in the log as "<file>: <field>: <what was expected>" and the
// battle is built without enemies.

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/runtime/Template.h"
#include "scenes/EnemyModels.h"

namespace gw {

class Runtime;
class GameObject;
class LevelManager;
class EnemyManager;
class Spawner;

// One enemy kind: its numbers, its body and its look.
struct EnemyKindContent {
    std::string name;  // the file's name without .json
    int maxHealth = 10;
    float speed = 2.0f;
    int experience = 10;
    int money = 10;
    int damage = 10;
    float attackDistance = 0.9f;
    float attackSpeed = 1.0f;
    bool boss = false;
    float radius = 0.4f;  // body capsule, world units
    float height = 1.4f;
    float mass = 1.0f;
    EnemyLook look;
    EnemyShape shape;  // read from models/<look.shape>.json
    Color flashColor = Color::White();
    Color deadColor = Color::Black();
    float barHeight = 0.0f;  // bosses: height of the health bar above the floor
};

struct LevelRegularContent {
    std::string kind;
    int typeSpawn = 0;
};

struct LevelBossContent {
    std::string kind;
    float spawnTime = 0.0f;
};

struct EnemySetContent {
    std::string kind;
    int count = 0;
};

// Where the points and volumes lie around the character (world units).
struct LevelLayoutContent {
    int spawnPoints = 12;
    float spawnRadius = 15.0f;
    int ghostPoints = 4;
    float ghostStartRadius = 12.0f;
    float ghostEndRadius = 30.0f;
    float respawnInner = 21.0f;  // half the side of the square the volumes leave free
    float respawnThickness = 6.0f;
};

struct LevelContent {
    std::vector<LevelRegularContent> regular;
    std::vector<LevelBossContent> bosses;
    std::vector<float> ghostsTime;
    std::vector<float> flowersTime;
    EnemySetContent ghosts;
    EnemySetContent flowers;
    EnemySetContent dragons;
    LevelLayoutContent layout;
    // Members made up front of each regular kind's pool ("regularPoolSize", optional, at
    // least the registry's cap + 1 = 61, which one kind alone can never exceed).
    int regularPoolSize = 61;
    std::vector<EnemyKindContent> kinds;  // every kind the level names, each once
    const EnemyKindContent* FindKind(const std::string& name) const;
};

// Reads one kind (enemies/<name>.json in `folder`) and its shape (models/<shape>.json);
// false with `error` naming the file, the field and what was expected.
bool LoadEnemyKind(const std::string& folder, const std::string& name, EnemyKindContent& out,
                   std::string& error);
// Reads the level and every kind it names from `folder` (level.json, enemies/<kind>.json).
bool LoadLevelContent(const std::string& folder, LevelContent& out, std::string& error);

// A template that builds a whole enemy of `kind` on physics layer `enemyLayer`.
Template MakeEnemyTemplate(const EnemyKindContent& kind, int enemyLayer);

struct BattleEnemiesSetup {
    int enemyLayer = 0;                      // the enemies' bodies
    int respawnLayer = 0;                    // the respawn volumes; must meet the enemy layer
    GameObject* movingWithPlayer = nullptr;  // carries the spawn and ghost points
    std::string contentFolder;               // empty: the game's content folder
    const LevelContent* level = nullptr;     // loaded at start; null: read contentFolder
};

struct BattleEnemies {
    EnemyManager* enemyManager = nullptr;
    Spawner* spawner = nullptr;
};

// The battle set-up object; create it before anything else of the battle scene so its
// creation runs first.
LevelManager& CreateLevelManager(Runtime& runtime);

BattleEnemies BuildBattleEnemies(Runtime& runtime, const BattleEnemiesSetup& setup);

}  // namespace gw
