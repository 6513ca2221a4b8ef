#pragma once
// A small battle for the enemy tests: the set-up object first, then the damage numbers,
// the coin and chest pools, the registry with its spawner and a standing character, all on
// a real runtime and physics world with a temporary data folder.

#include <functional>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/Spawner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/PoolChest.h"
#include "player/PoolMoney.h"
#include "scenes/BattleEnemies.h"
#include "world/DamageTextSpawner.h"

namespace gw::test {

inline constexpr int kEnemyLayer = 8;
inline constexpr int kRespawnLayer = 9;

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// The shared battle state as a new process has it, with no talents bought.
void ResetBattleStatics();

// A kind with round numbers for the tests.
EnemyKindContent TestKind(int maxHealth = 100, bool boss = false);

struct BattleRig {
    ScratchFolder folder;
    Runtime runtime;
    PhysicsWorld physics;
    LevelManager* level = nullptr;
    DamageTextSpawner* numbers = nullptr;
    PoolMoney* coins = nullptr;
    PoolChest* chests = nullptr;
    EnemyManager* registry = nullptr;
    Spawner* spawner = nullptr;
    Player* player = nullptr;
    PlayerData* vitals = nullptr;

    // `bosses`: the number of bosses the level's data lists (IsLastBoss counts against it).
    // `configure` runs while the scene is being built, before any creation callback.
    explicit BattleRig(int bosses = 3, const std::function<void(BattleRig&)>& configure = {});

    // A copy of `kind` at `position`, initialised towards the character and registered,
    // as the spawner does it.
    Enemy& Spawn(const EnemyKindContent& kind, Vec3 position = {5.0f, 0.0f, 0.0f},
                 AIType aiType = AIType::MoveToPlayer, bool registered = true);

    int VisibleNumbers() const;
    // The text of the most recently shown number ("" when none).
    std::string LastNumber() const;
    int ActiveCoins() const;
    int ActiveChests() const;
    void Frames(int count) { runtime.RunFrames(count); }
};

// A bare enemy for the clock tests: a body and a state machine, no physics or model, named
// `name` so the tests can tell the kinds apart.
Template PlainEnemyTemplate(const std::string& name, bool boss = false);

// The spawner's scene references: `points` spawn points and four ghost start and end points
// on circles around the origin, the three re-used sets of plain enemies, the parent, the
// flower target and the clock label. Call it from a BattleRig's `configure`.
void AddSpawnerScene(BattleRig& rig, int points, int ghosts, int flowers, int dragons);

}  // namespace gw::test
