#pragma once
// A crowd put into a running battle, to see how the game holds up with many mobs at once:
// idle regular mobs of the battle's pools set on rings around the character, walking in
// as spawned ones do. When the pools hold fewer idle mobs than asked for, more copies of
// the mob kind now spawning join its pool (the one moment a battle makes enemies after its
// set-up; they are re-used from then on like the rest).
//
// Usage:
//   PlaceCrowd(runtime, 600);  // in a battle, between frames; returns how many were placed

namespace gw {

class Runtime;

// Up to `count` mobs spread from 4.5 units around the character outwards (sixty reach 8.5
// units, larger crowds 20 units at most); 0 outside a battle.
int PlaceCrowd(Runtime& runtime, int count);

}  // namespace gw
