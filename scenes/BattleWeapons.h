#pragma once
// The weapons of the battle scene: the armory with its bullet pool, and the character's
// arms on the rig's shoulders, wired into the player hub.
//
// Usage (inside the battle builder's build scope, after the character is built):
//   AttachBattleWeapons(runtime, scene, options);

namespace gw {

class Runtime;
struct BattleScene;
struct BattleSceneOptions;

// Takes the weapons of the content the game loaded (`options.content`), else reads them
// from `options.contentFolder`; returns false, after logging what is wrong and where, when
// that does not read, and the scene then gets the shipped defaults.
bool AttachBattleWeapons(Runtime& runtime, BattleScene& scene, const BattleSceneOptions& options);

}  // namespace gw
