#pragma once
// The battle's state as one hash: the shared counters, both random generators, the
// character (position, health, shield, experience), the abilities taken (slots, levels,
// tick timers) and the upgrades and fillers by level, every enemy on the scene (position,
// health, death), the spawner's clocks and counters, and the coins lying about. Positions
// are rounded to 1/1000 of a unit, clocks to 1/1000 of a second. Any frame may compute it
// (it walks the battle's singletons, and skips what the scene has not got), so two runs
// with one seed, or a run and its replay, can be compared frame by frame or at the end.
//
// Usage:
//   std::cout << "\"hash\":\"" << BattleStateHashHex() << "\"";

#include <cstdint>
#include <string>

namespace gw {

class StateHash;

// Adds the battle's state to `hash`.
void AddBattleState(StateHash& hash);
uint64_t BattleStateHash();
// Sixteen hex digits.
std::string BattleStateHashHex();

}  // namespace gw
