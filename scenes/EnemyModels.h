#pragma once
// Enemy models as data and the animator controller of each rig. A shape is a file in
// content/models/ (<shape>.json): the rig its clips are written for ("rig") and its bones
// and parts ("parts", read by the model kit), painted "body" or "accent" from the enemy
// kind's colours, or with a colour of their own. Each rig's controller has idle, walk,
// strike (with the "Attack" event at its hit frame) and death clips that move the rig's
// named bones; a shape must have every bone its rig's clips move.
//
// Every model hangs below a "pivot" bone (the whole body: bob, lunge, fall) inside the
// rotator that the enemy's movement turns. The body parts share one material per enemy, so
// a hit flash tints the whole body; eyes, horns and weapons keep their accent colour.
//
// Usage:
//   EnemyShape shape;
//   if (!LoadEnemyShape(folder + "/models/goblin.json", shape, error)) report(error);
//   EnemyLook look{"goblin", 1.0f, bodyColour, accentColour};
//   MeshRenderer* body = BuildEnemyModel(rotator, look, shape);    // flash this one
//   animator.SetController(EnemyController(shape.rig));

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/math/Color.h"
#include "scenes/ModelKit.h"

namespace gw {

class GameObject;
class MeshRenderer;

struct EnemyLook {
    std::string shape;  // the file's name in models/, without .json
    float scale = 1.0f;
    Color body = Color::White();
    Color accent = Color::Black();
};

struct EnemyShape {
    std::string rig;
    model::ModelData model;
};

// The rig names a shape file may use.
const std::vector<std::string>& EnemyRigs();

// Reads a shape file; false with `error` naming the file, the field and what was expected.
bool LoadEnemyShape(const std::string& path, EnemyShape& out, std::string& error);

// Builds the model below `rotator` (which gets the look's scale); returns the part marked
// main, whose material every body part shares.
MeshRenderer* BuildEnemyModel(GameObject& rotator, const EnemyLook& look, const EnemyShape& shape);

// One controller per rig, made once and shared by every model of that rig. The strike
// clip fires the event "Attack"; the death clip ignores the strike trigger.
std::shared_ptr<const AnimatorController> EnemyController(std::string_view rig);

// Name of the strike's hit-frame event.
inline constexpr const char* kEnemyAttackEvent = "Attack";

}  // namespace gw
