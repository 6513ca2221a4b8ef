#pragma once
// The character built from primitives: a suit body, a head with eyes, and two arms rigged
// as shoulder → elbow → hand bones for the chain IK that the arms drive. Everything hangs
// below the `rotator` pivot that the movement turns, inside a `pivot` bone that the
// animator bobs, leans and lays down. The suit parts share one material, so the hit flash
// tints the whole body; skin and eyes keep their own colours.
//
// Usage:
//   CharacterRig rig = BuildCharacterModel(character, look);
//   controller.rotator = rig.rotator;
//   flash.modelMesh = rig.body;
//   animator.SetController(CharacterController());

#include <memory>

#include "platform/animation/AnimationClip.h"
#include "platform/math/Color.h"

namespace gw {

class GameObject;
class MeshRenderer;

struct CharacterLook {
    Color suit = Color::White();
    Color skin = Color::White();
    Color eyes = Color::Black();
};

struct CharacterArm {
    GameObject* shoulder = nullptr;
    GameObject* elbow = nullptr;
    GameObject* hand = nullptr;
};

struct CharacterRig {
    GameObject* rotator = nullptr;  // turned towards the direction of travel
    GameObject* model = nullptr;    // carries the animator
    GameObject* pivot = nullptr;    // the whole body's bone
    GameObject* neck = nullptr;
    GameObject* head = nullptr;
    CharacterArm left;
    CharacterArm right;
    MeshRenderer* body = nullptr;  // its material is the suit's, shared by every suit part
};

// Builds the model below `character` (its root, at the feet).
CharacterRig BuildCharacterModel(GameObject& character, const CharacterLook& look);

// Idle (AnimState 0), run (1) and death (2) clips for the rig's bones.
std::shared_ptr<const AnimatorController> CharacterController();

}  // namespace gw
