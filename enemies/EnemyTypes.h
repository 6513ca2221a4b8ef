#pragma once
// The small enumerations shared by an enemy's body, state machine and animation driver.

#include "core/GameEnums.h"

namespace gw {

// How an enemy is made, what it walks to and how it ends.
//   MoveToPlayer: regular mobs and bosses, copied from a template, destroyed after death.
//   OnlyForward:  ghosts, a fixed re-used set, never knocked back, hidden at death.
//   MoveToPoint:  flowers and dragons, fixed re-used sets, hidden at death.
enum class AIType { MoveToPlayer = 0, OnlyForward = 1, MoveToPoint = 2 };
template <>
struct EnumCount<AIType> {
    static constexpr int value = 3;
};

enum class AIState { Idle = 0, MoveToTarget = 1, AttackTarget = 2, Dead = 3 };

// Values of the animator's "AnimState" parameter; Attack fires the "Attack" trigger instead.
enum class EnemyAnimation { Idle = 0, Move = 1, Die = 2, Attack = 3 };

}  // namespace gw
