#pragma once
// The battle HUD on a screen canvas laid out with anchors, so it fits portrait and
// landscape: the level bar across the top, the health and shield bar under it with its
// own hit and heal numbers, and the on-screen joystick over the lower part of the screen.
// Also the world-space damage-number template used by the enemies' number pool.

#include "platform/runtime/Template.h"
#include "scenes/BattleContent.h"

namespace gw {

class GameObject;
class HealthBar;
class Joystick;
class LevelBar;
class Runtime;

struct BattleHud {
    GameObject* canvas = nullptr;
    HealthBar* healthBar = nullptr;
    LevelBar* levelBar = nullptr;
    Joystick* joystick = nullptr;
};

BattleHud BuildBattleHud(Runtime& runtime, const HudContent& content);

// A number on a small camera-facing world canvas: the DamageText on the root, its label
// and its icon as children.
Template MakeDamageNumberTemplate(const HudContent& content);

}  // namespace gw
