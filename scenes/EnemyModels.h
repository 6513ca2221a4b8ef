#pragma once
// Enemy models built from primitives, one silhouette per shape name, and the animator
// controller of each shape: idle, walk, strike (with the "Attack" event at its hit frame)
// and death clips that move the model's named bones.
//
// Every model hangs below a "pivot" bone (the whole body: bob, lunge, fall) inside the
// rotator that the enemy's movement turns. The body parts share one material, so a hit
// flash tints the whole body; eyes, horns and weapons keep their accent colour.
//
// Usage:
//   EnemyLook look{"biped", 1.0f, bodyColour, accentColour};
//   MeshRenderer& body = BuildEnemyModel(rotator, look);     // flash this one
//   animator.SetController(EnemyController("biped"));

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/math/Color.h"

namespace gw {

class GameObject;
class MeshRenderer;

struct EnemyLook {
    std::string shape;
    float scale = 1.0f;
    Color body = Color::White();
    Color accent = Color::Black();
};

// The shape names a content file may use.
const std::vector<std::string>& EnemyShapes();
bool IsEnemyShape(std::string_view shape);

// Builds the model below `rotator` (which gets the look's scale); returns the renderer
// whose material every body part shares.
MeshRenderer& BuildEnemyModel(GameObject& rotator, const EnemyLook& look);

// One controller per shape, made once and shared by every model of that shape. The strike
// clip fires the event "Attack"; the death clip ignores the strike trigger.
std::shared_ptr<const AnimatorController> EnemyController(std::string_view shape);

// Name of the strike's hit-frame event.
inline constexpr const char* kEnemyAttackEvent = "Attack";

}  // namespace gw
