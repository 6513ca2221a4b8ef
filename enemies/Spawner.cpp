/*
 * Runs the level clock as a sequence and places enemies by it. Init has to come before StartSpawn,
 * because it counts the spawn points, and without them no mob, boss or dragon is released. Each
 * unpaused frame Tick advances the clock, then runs either the wave's timers or, once endWave is
 * set, the dragon timer. Whatever its source, an enemy is first positioned, then initialised with
 * its target and last entered in the EnemyManager's registry, whose count in turn decides the
 * pause.
 */
#include "enemies/Spawner.h"

#include <cmath>

#include "core/GlobalVar.h"
#include "core/Sounds.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "platform/math/PortableMath.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Label.h"
#include "player/Player.h"

namespace gw {
namespace {

constexpr float kFlowerRing = 6.0f;  // radius of a flower ring around the character

void AppendTwoDigits(std::string& out, int value) {
    // "00" formatting: at least two digits, more when the minutes pass 99.
    if (value < 10) {
        out.push_back('0');
    }
    // Digits come out lowest first, so they are buffered and written backwards: 125 is stored as
    // 5, 2, 1. The do-while gives 0 a digit too, which makes "00" possible.
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) {
        out.push_back(digits[--n]);
    }
}

void Register(Enemy& enemy) {
    if (EnemyManager* registry = EnemyManager::instance.Get()) {
        registry->AddEnemy(enemy);
    }
}

}  // namespace

Spawner::Spawner() {
    // Room for the clock text up front, so rewriting it in each tick needs no new memory.
    timerTxtBuilder.reserve(16);
}

void Spawner::Init() {
    spawnerTimer = 0.0f;
    currentSpawner = 0;
    currentGhosts = 0;
    currentFlowers = 0;
    poolDragonNumber = 0;
    timer = 0.0f;
    currentEnemy = 0;
    currentBoss = 0;
    endWave = false;
    // Indices below this count go into spawnPoints without a further check, so the list must not
    // shrink before the next Init.
    totalSpawnPoints = static_cast<int32_t>(spawnPoints.size());
    ShowTime();
}

void Spawner::StartSpawn() {
    pause = false;
    timerCoroutine = StartSequence(TimerRoutine());
}

void Spawner::StopSpawn() {
    StopSequence(timerCoroutine);
}

void Spawner::Win() {
    StopSequence(timerCoroutine);
}

bool Spawner::IsLastBoss(int32_t count) const {
    // With no bosses in the data, a count of 0 already qualifies.
    return count >= static_cast<int32_t>(enemyData.bosses.size());
}

Sequence Spawner::TimerRoutine() {
    co_await WaitSeconds(startDelayTime);
    for (;;) {
        // A paused frame adds nothing to the clock, so later releases are put off by the length of
        // the pause rather than caught up.
        if (!pause) {
            Tick(Time::DeltaTime());
        }
        co_await NextFrame();
    }
}

void Spawner::Tick(float deltaTime) {
    timer += deltaTime;
    // BossTimer sets endWave in the middle of a tick; that tick still finishes the wave branch,
    // and dragons are timed from the next one.
    if (endWave) {
        EndWaveTimer(deltaTime);
    } else {
        SpawnTimer(deltaTime);
        GhostsTimer();
        BossTimer();
        FlowersTimer(deltaTime);
    }
    ShowTime();
}

void Spawner::ConvertTime(float seconds, std::string& out) {
    const int t = static_cast<int>(seconds);  // towards zero
    out.clear();
    // Minutes are not carried into hours: 6000 seconds gives "100:00".
    AppendTwoDigits(out, t / 60);
    out.push_back(':');
    AppendTwoDigits(out, t % 60);
}

void Spawner::ShowTime() {
    ConvertTime(timer, timerTxtBuilder);
    if (Label* label = timerTMP.Get()) {
        // The text changes about once a second but is built in each tick, so the label is touched
        // only when it differs.
        if (label->GetText() != timerTxtBuilder) {
            label->SetText(timerTxtBuilder);
        }
    }
}

void Spawner::SpawnTimer(float deltaTime) {
    spawnerTimer += deltaTime;
    // Starting again from 0 drops the overshoot and releases one mob at most per tick: with frames
    // of 0.2 seconds and a delay of 0.5, mobs come 0.6 seconds apart.
    if (spawnerTimer > delaySpawner) {
        spawnerTimer = 0.0f;
        if (!enemyData.regular.empty()) {
            const RegularMobData& row = enemyData.regular[static_cast<size_t>(currentEnemy)];
            SpawnEnemy(row.prefab, row.pool.get());
        }
    }
    nextEnemyTimer += deltaTime;
    if (nextEnemyTimer >= enemyChangeTimer) {
        nextEnemyTimer = 0.0f;
        // The last kind stays in use once reached, which keeps currentEnemy a valid index; three
        // rows take over at 0, 30 and 60 seconds.
        if (currentEnemy + 1 < static_cast<int32_t>(enemyData.regular.size())) {
            ++currentEnemy;
        }
    }
}

void Spawner::GhostsTimer() {
    // Only the next entry is looked at, hence the ascending times. The counter also advances when
    // SpawnGhosts returns early, so a group that cannot be placed is skipped, not retried.
    if (currentGhosts < static_cast<int32_t>(enemyData.ghostsTime.size()) &&
        timer >= enemyData.ghostsTime[static_cast<size_t>(currentGhosts)]) {
        SpawnGhosts();
        ++currentGhosts;
    }
}

void Spawner::BossTimer() {
    const auto bossCount = static_cast<int32_t>(enemyData.bosses.size());
    // An empty boss list takes the else branch in the first tick, so the level goes straight on to
    // dragons.
    if (currentBoss < bossCount) {
        const BossData& boss = enemyData.bosses[static_cast<size_t>(currentBoss)];
        if (timer >= boss.spawnTime) {
            SpawnEnemy(boss.prefab, boss.pool.get());
            Sounds::Play(Sfx::BossWarning);
            ++currentBoss;
        }
    } else {
        // Seen in the frame after the last boss's release.
        endWave = true;
    }
}

void Spawner::FlowersTimer(float deltaTime) {
    if (hideFlowersTimer > 0.0f) {
        hideFlowersTimer -= deltaTime;
        if (hideFlowersTimer <= 0.0f) {
            HideFlowers();
        }
    }
    if (currentFlowers < static_cast<int32_t>(enemyData.flowersTime.size()) &&
        timer >= enemyData.flowersTime[static_cast<size_t>(currentFlowers)]) {
        SpawnFlowers();
        ++currentFlowers;
        // A ring released while the previous one still stands takes over its flowers, and the
        // countdown starts again at full length.
        hideFlowersTimer = flowerTimeALive;
    }
}

void Spawner::EndWaveTimer(float deltaTime) {
    // The wave's spawnerTimer runs on here, so time already counted towards the next mob counts
    // towards the first dragon.
    spawnerTimer += deltaTime;
    if (spawnerTimer > delaySpawner) {
        spawnerTimer = 0.0f;
        SpawnDragon();
    }
}

Transform* Spawner::PlayerTransform() const {
    Player* player = Player::instance.Get();
    return player ? &player->transform() : nullptr;
}

int32_t Spawner::NextSpawnNumberPosition() {
    // Bosses and respawns draw their point here too, so they follow the current mob row's setting
    // and use up turns. A random draw leaves the turn counter where it was.
    const bool random = !enemyData.regular.empty() &&
                        enemyData.regular[static_cast<size_t>(currentEnemy)].typeSpawn > 0;
    if (random) {
        return GlobalVar::Random(0, totalSpawnPoints);
    }
    const int32_t index = currentSpawner;
    GlobalVar::NextCounter(currentSpawner, totalSpawnPoints);
    return index;
}

void Spawner::SpawnEnemy(const Template& prefab, EnemyPool* pool) {
    Transform* character = PlayerTransform();
    if (!character || totalSpawnPoints <= 0) {
        return;
    }
    const GameObject* point = spawnPoints[static_cast<size_t>(NextSpawnNumberPosition())].Get();
    // A point whose object is gone still uses up its turn, and nothing is released this time.
    if (!point) {
        return;
    }
    Enemy* enemy = nullptr;
    if (pool) {
        // A member in play (alive, or a corpse still lying) is never taken over; the pool
        // is sized for the registry's cap, so one is always idle.
        enemy = pool->TakeIdle([](Enemy& e) { return !e.gameObject().ActiveSelf(); });
        if (!enemy) {
            // Reported once per spawner; otherwise a dry pool could fill the log at each release.
            if (!poolDryReported_) {
                poolDryReported_ = true;
                Log::Warning("spawner: every enemy of kind '" + prefab.Name() +
                             "' is in play; the pool is smaller than the registry's cap");
            }
            return;
        }
        enemy->transform().SetPositionAndRotation(point->transform().Position(), IdentityQuat());
    } else {
        GameObject* parent = enemyParent.Get();
        GameObject& copy = gameObject().runtime().Instantiate(
            prefab, point->transform().Position(), IdentityQuat(),
            parent ? &parent->transform() : nullptr);
        enemy = copy.GetComponent<Enemy>();
    }
    if (enemy) {
        enemy->Init(*character, AIType::MoveToPlayer);
        Register(*enemy);
    }
}

void Spawner::RespawnEnemy(Transform& enemy) {
    if (totalSpawnPoints <= 0) {
        return;
    }
    if (const GameObject* point =
            spawnPoints[static_cast<size_t>(NextSpawnNumberPosition())].Get()) {
        // The enemy is only moved, neither initialised nor registered again.
        enemy.SetPosition(point->transform().Position());
    }
}

void Spawner::SpawnGhosts() {
    const auto n = static_cast<int32_t>(spawnPointsGhostsStart.size());
    if (n <= 0 || spawnPointsGhostsEnd.size() < spawnPointsGhostsStart.size()) {
        return;
    }
    const int32_t a = GlobalVar::Random(0, n);
    const GameObject* start = spawnPointsGhostsStart[static_cast<size_t>(a)].Get();
    // The goal is two places on from the start, wrapping round: of 5 points, start 4 leads to end
    // 1. With one or two points both indices are the same.
    GameObject* end = spawnPointsGhostsEnd[static_cast<size_t>((a + 2) % n)].Get();
    if (!start || !end) {
        return;
    }
    const Vec3 s = start->transform().Position();
    for (const Handle<Enemy>& entry : ghosts) {
        Enemy* ghost = entry.Get();
        if (!ghost) {
            continue;
        }
        // The flat offset's y becomes world z, and the height is set to 0 whatever the start
        // point's height.
        const Vec2 jitter = Random::InsideUnitCircle();
        ghost->transform().SetPosition(
            {s.x + kGhostScatter * jitter.x, 0.0f, s.z + kGhostScatter * jitter.y});
        ghost->Init(end->transform(), AIType::OnlyForward);
        Register(*ghost);
    }
}

void Spawner::SpawnFlowers() {
    const Player* player = Player::instance.Get();
    GameObject* goal = flowerTargetPoint.Get();
    if (!player || !goal || flowers.empty()) {
        return;
    }
    const Vec3 c = player->CurrentPosition();
    // The goal is placed once per ring, so flowers head for where the character stood at the
    // release and do not follow it.
    goal->transform().SetPosition(c);
    // Eight flowers stand 45 degrees apart, the first about 4.24 along both x and z from the
    // character. A missing flower leaves a gap, as its place is still counted.
    const float step = 360.0f / static_cast<float>(flowers.size());
    for (size_t i = 1; i <= flowers.size(); ++i) {
        Enemy* flower = flowers[i - 1].Get();
        if (!flower) {
            continue;
        }
        const float theta = static_cast<float>(i) * step * kDegToRad;
        flower->transform().SetPosition(
            {c.x + kFlowerRing * Math::Sin(theta), 0.0f, c.z + kFlowerRing * Math::Cos(theta)});
        flower->Init(goal->transform(), AIType::MoveToPoint);
        Register(*flower);
    }
}

void Spawner::HideFlowers() {
    for (const Handle<Enemy>& entry : flowers) {
        Enemy* flower = entry.Get();
        if (flower && flower->gameObject().ActiveSelf()) {
            flower->Respawn();
        }
    }
}

void Spawner::SpawnDragon() {
    Transform* character = PlayerTransform();
    if (!character || dragons.empty() || totalSpawnPoints <= 0) {
        return;
    }
    const int32_t a = GlobalVar::Random(0, totalSpawnPoints);
    // A dragon still in play is not passed over: when its turn comes round it is moved and
    // initialised again, and AddEnemy ignores the repeated registration.
    Enemy* dragon = dragons[static_cast<size_t>(poolDragonNumber)].Get();
    const GameObject* point = spawnPoints[static_cast<size_t>(a)].Get();
    if (dragon && point) {
        dragon->transform().SetPosition(point->transform().Position());
        dragon->Init(*character, AIType::MoveToPoint);
        Register(*dragon);
    }
    // The turn moves on even if nothing was placed, so one lost dragon cannot hold up the others.
    GlobalVar::NextCounter(poolDragonNumber, static_cast<int32_t>(dragons.size()));
}

}  // namespace gw
