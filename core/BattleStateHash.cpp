/*
 * Feeds the battle's values into one StateHash in five steps of fixed order: counters and
 * generators, character, abilities, enemies, coins. The steps look up the battle's singletons anew
 * on each call; where one is missing they add false and go on. Two hashes can be compared only
 * when the same sequence of values went into both, so adding, removing or reordering a value makes
 * earlier hashes useless for comparison.
 */
#include "core/BattleStateHash.h"

#include "abilities/Buff.h"
#include "abilities/BuffController.h"
#include "core/GlobalVar.h"
#include "core/LevelManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/Spawner.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/StateHash.h"
#include "player/Money.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/PoolMoney.h"

namespace gw {
namespace {

// The whole generator state goes in, so one extra random draw can show here before it has any
// visible effect. A null stream adds just false.
void AddGenerator(StateHash& hash, const RandomStream* stream) {
    hash.Add(stream != nullptr);
    if (stream) {
        for (int i = 0; i < RandomStream::kStateWords; ++i) {
            hash.Add(stream->State()[i]);
        }
    }
}

void AddCounters(StateHash& hash) {
    hash.Add(GlobalVar::playerDead);
    hash.Add(GlobalVar::playerLevel);
    hash.Add(GlobalVar::money);
    hash.Add(GlobalVar::levelKills);
    hash.Add(GlobalVar::levelRewardedMoney);
    hash.Add(GlobalVar::bossesKilled);
    AddGenerator(hash, GlobalVar::GeneratorOrNull());
    AddGenerator(hash, &Random::Stream());
}

void AddCharacter(StateHash& hash) {
    const Player* player = Player::instance.Get();
    hash.Add(player != nullptr);
    if (!player) {
        return;
    }
    hash.Add(player->transform().Position());
    // The data has no presence flag of its own: without it only the position goes in.
    if (const PlayerData* data = player->GetPlayerData()) {
        hash.Add(data->isDead);
        hash.Add(data->health);
        hash.Add(data->maxHealth);
        hash.Add(data->shield);
        hash.Add(data->experience);
        hash.Add(data->needExpToLvlUp);
    }
}

// The abilities taken, in slot order, with their levels and tick timers, and the upgrades
// and fillers by level: a card taken differently changes the hash at once.
void AddAbilities(StateHash& hash) {
    // A missing player and a player without a controller look the same to the hash: one false.
    const Player* player = Player::instance.Get();
    const BuffController* buffs = player ? player->GetBuffController() : nullptr;
    hash.Add(buffs != nullptr);
    if (!buffs) {
        return;
    }
    // The size goes in ahead of the entries, so the split between the two lines counts: three
    // active and one passive differ from two and two. The size includes handles whose buff is
    // gone, though these add no level or timer.
    for (const auto* line : {&buffs->activeBuffsOnPlayer, &buffs->passiveBuffsOnPlayer}) {
        hash.Add(static_cast<int32_t>(line->size()));
        for (const Handle<Buff>& handle : *line) {
            if (const Buff* buff = handle.Get()) {
                hash.Add(buff->level);
                hash.Add(buff->Timer());
            }
        }
    }
    // Only levels go in here, in array order; empty handles are skipped.
    for (const auto* array : {&buffs->guns, &buffs->others}) {
        for (const Handle<Buff>& handle : *array) {
            if (const Buff* buff = handle.Get()) {
                hash.Add(buff->level);
            }
        }
    }
}

void AddEnemies(StateHash& hash) {
    const EnemyManager* registry = EnemyManager::instance.Get();
    hash.Add(registry != nullptr);
    if (!registry) {
        return;
    }
    hash.Add(registry->Count());
    // A handle whose enemy is gone still adds false, so its place in the list counts. The walk
    // follows the list's order, which must therefore be the same in both runs compared.
    for (const Handle<Enemy>& handle : registry->onScene) {
        const Enemy* enemy = handle.Get();
        hash.Add(enemy != nullptr);
        if (enemy) {
            hash.Add(enemy->transform().Position());
            hash.Add(enemy->curHealth);
            hash.Add(enemy->isDead);
        }
    }
    // These show a difference in the waves' timing before the next enemy appears.
    if (const Spawner* spawner = registry->GetSpawner()) {
        hash.Add(spawner->timer);
        hash.Add(spawner->spawnerTimer);
        hash.Add(spawner->nextEnemyTimer);
        hash.Add(spawner->currentEnemy);
        hash.Add(spawner->currentBoss);
        hash.Add(spawner->currentGhosts);
        hash.Add(spawner->currentFlowers);
        hash.Add(spawner->currentSpawner);
        hash.Add(spawner->endWave);
    }
}

void AddCoins(StateHash& hash) {
    const LevelManager* level = LevelManager::instance.Get();
    const PoolMoney* coins = level ? level->poolMoney.Get() : nullptr;
    hash.Add(coins != nullptr);
    if (!coins) {
        return;
    }
    // The pool also holds coins not in use. Those add only false, so a position or value left over
    // in an inactive coin cannot make two equal battles differ. With three coins and only the
    // second active, the sequence is false, true, position, money, false.
    for (const Handle<Money>& handle : coins->moneys) {
        const Money* coin = handle.Get();
        const bool lying = coin && coin->gameObject().ActiveInHierarchy();
        hash.Add(lying);
        if (lying) {
            hash.Add(coin->transform().Position());
            hash.Add(coin->money);
        }
    }
}

}  // namespace

// Adds to the hash it is given, so a caller can mix in values of its own before or after.
void AddBattleState(StateHash& hash) {
    AddCounters(hash);
    AddCharacter(hash);
    AddAbilities(hash);
    AddEnemies(hash);
    AddCoins(hash);
}

// Starts from a fresh StateHash, so nothing carries over from an earlier frame.
uint64_t BattleStateHash() {
    StateHash hash;
    AddBattleState(hash);
    return hash.Value();
}

std::string BattleStateHashHex() {
    return StateHash::Hex(BattleStateHash());
}

}  // namespace gw
