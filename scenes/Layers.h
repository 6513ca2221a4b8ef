#pragma once
// The battle's physics layers and the one collision matrix that says who meets whom.
//
//   layer       sits on it                          meets
//   Default  0  static scenery                      Default, Character, Enemy
//   Character 8 the character's body                Default, Character, Enemy
//   Enemy    9  every enemy's body                  Default, Character, Enemy, Projectile,
//                                                   Ability, Respawn
//   Pickup  10  coins and chests (triggers)         Magnet
//   Magnet  11  the character's magnet (trigger)    Pickup
//   Projectile 12 bullets, arrows, knives           Enemy
//   Ability 13  ability volumes (saws, fire, aura)  Enemy
//   Respawn 14  volumes that put strays back        Enemy
//
// A pickup reacts to whatever touches it, so the magnet must be the only volume that can;
// projectiles and ability volumes hurt whatever enemy they meet and nothing else. Sight
// rays and area queries do not use the matrix: they pass EnemyMask().

#include <cstdint>

#include "platform/physics/PhysicsLayers.h"

namespace gw::layers {

inline constexpr int Default = 0;
inline constexpr int Character = 8;
inline constexpr int Enemy = 9;
inline constexpr int Pickup = 10;
inline constexpr int Magnet = 11;
inline constexpr int Projectile = 12;
inline constexpr int Ability = 13;
inline constexpr int Respawn = 14;

inline constexpr uint32_t EnemyMask = LayerBit(Enemy);

// Names the layers and writes the whole matrix: every pair not listed above is cleared.
void ConfigureBattleLayers(PhysicsLayers& layers);

}  // namespace gw::layers
