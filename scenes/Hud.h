#pragma once
// The battle HUD, a page of UI-kit calls on a screen canvas that keeps the joystick's band:
// the level bar across the top of the safe area, the health and shield bar under it with
// its own hit and heal numbers, the level clock under that, and the on-screen joystick,
// whose touch area is the lower part of the screen and whose base rests in the band.
// Also the world-space damage-number template used by the enemies' number pool.

#include "platform/runtime/Template.h"
#include "scenes/BattleContent.h"
#include "scenes/UiKit.h"

namespace gw {

class GameObject;
class HealthBar;
class Joystick;
class Label;
class LevelBar;
class Runtime;

struct BattleHud {
    UiScreen screen;
    GameObject* canvas = nullptr;  // the screen's root
    HealthBar* healthBar = nullptr;
    LevelBar* levelBar = nullptr;
    Joystick* joystick = nullptr;
    Label* clock = nullptr;  // the level clock, kept by the spawner
};

BattleHud BuildBattleHud(Runtime& runtime, const HudContent& content, const UiKit& kit);

// A number on a small camera-facing world canvas: the DamageText on the root, its label
// and its icon as children.
Template MakeDamageNumberTemplate(const HudContent& content);

}  // namespace gw
