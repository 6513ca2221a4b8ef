#include "app/Crowd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyData.h"
#include "enemies/EnemyManager.h"
#include "enemies/Spawner.h"
#include "platform/math/PortableMath.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"

namespace gw {
namespace {

// The idle regular mobs of every pool (bosses, ghosts, flowers and dragons are left alone).
void IdleMobs(Runtime& runtime, std::vector<Enemy*>& out) {
    std::vector<GameObject*> roots;
    runtime.RootObjects(roots);
    std::vector<Enemy*> enemies;
    for (GameObject* root : roots) {
        root->GetComponentsInChildren<Enemy>(enemies, true);
    }
    for (Enemy* enemy : enemies) {
        if (!enemy->gameObject().ActiveSelf() && enemy->pooled &&
            !dynamic_cast<EnemyBoss*>(enemy) && enemy->GetAIType() == AIType::MoveToPlayer) {
            out.push_back(enemy);
        }
    }
}

// More members for the pool of the mob kind now spawning, parked as the battle parks its
// own; they are taken from the pool as any other member.
void GrowPool(Runtime& runtime, int count, std::vector<Enemy*>& out) {
    const EnemyManager* registry = EnemyManager::instance.Get();
    Spawner* spawner = registry ? registry->GetSpawner() : nullptr;
    if (!spawner || spawner->enemyData.regular.empty()) {
        return;
    }
    const auto& rows = spawner->enemyData.regular;
    const RegularMobData& row =
        rows[static_cast<size_t>(std::clamp<int>(spawner->currentEnemy, 0, int(rows.size()) - 1))];
    if (!row.pool) {
        return;
    }
    // The pool's own members hang below one parent; new ones go beside them.
    Transform* parent = nullptr;
    row.pool->ForEach([&parent](Enemy& member) { parent = member.transform().Parent(); });
    for (int i = 0; i < count; ++i) {
        Enemy* added = row.pool->Add(runtime, row.prefab, parent, [](Enemy& enemy) {
            enemy.pooled = true;
            enemy.gameObject().SetActive(false);
        });
        if (!added) {
            return;  // the template carries no mob: its loader has said so
        }
        out.push_back(added);
    }
}

}  // namespace

int PlaceCrowd(Runtime& runtime, int count) {
    Player* player = Player::instance.Get();
    EnemyManager* registry = EnemyManager::instance.Get();
    if (!player || !registry || count <= 0) {
        return 0;
    }
    std::vector<Enemy*> mobs;
    IdleMobs(runtime, mobs);
    if (static_cast<int>(mobs.size()) < count) {
        GrowPool(runtime, count - static_cast<int>(mobs.size()), mobs);
    }
    const Vec3 centre = player->transform().Position();
    // Spread evenly over a ring from 4.5 units out (a sunflower's seeds: one each golden
    // angle, the radius growing with the square root), each mob with the room sixty have
    // between 4.5 and 8.5 units; a crowd too large for that within 20 units stands closer
    // together, as the battle puts back whatever walks into its frame 21 units out.
    constexpr float kInner = 4.5f;
    constexpr float kOuter = 20.0f;
    const float areaPerMob =
        std::min((8.5f * 8.5f - kInner * kInner) / 60.0f,
                 (kOuter * kOuter - kInner * kInner) / static_cast<float>(count));
    int placed = 0;
    for (Enemy* enemy : mobs) {
        if (placed >= count) {
            break;
        }
        const float angle = static_cast<float>(placed) * 2.3999632f;  // the golden angle
        const float r =
            std::sqrt(kInner * kInner + areaPerMob * (static_cast<float>(placed) + 0.5f));
        enemy->gameObject().SetActive(true);
        enemy->transform().SetPosition(
            {centre.x + r * Math::Cos(angle), 0.0f, centre.z + r * Math::Sin(angle)});
        enemy->Init(player->transform(), AIType::MoveToPlayer);
        registry->AddEnemy(*enemy);
        ++placed;
    }
    return placed;
}

}  // namespace gw
