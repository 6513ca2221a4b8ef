#pragma once
// The weapons of the battle scene: the armory with its bullet pool, and the character's
// arms on the rig's shoulders, wired into the player hub.
//
// Usage (inside the battle builder's build scope, after the character is built):
//   AttachBattleWeapons(runtime, scene);

namespace gw {

class Runtime;
struct BattleScene;

// Returns false, after logging what is wrong and where, when the weapon content does not
// read; the scene then gets the shipped defaults.
bool AttachBattleWeapons(Runtime& runtime, BattleScene& scene);

}  // namespace gw
