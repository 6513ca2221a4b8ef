/*
 * Builds the player's figure from primitive meshes on a tree of named bones, and supplies the
 * clips that move it. BuildCharacterModel nests rotator, model and pivot, hangs body, head and two
 * arms below the pivot, and returns pointers to the joints other code drives. CharacterController
 * describes idle, run and death by bone name, so the names given here and the strings in the clips
 * must stay the same. The figure faces +z and its feet are at the origin.
 */
#include "scenes/CharacterModel.h"

#include "scenes/ModelKit.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// Shoulder, elbow and hand, held forward and a little bent, ready to aim.
CharacterArm BuildArm(GameObject& pivot, const char* side, float x,
                      const std::shared_ptr<Material>& suit,
                      const std::shared_ptr<Material>& skin) {
    // The side letter ends up in every name, giving "ShoulderL" or "ShoulderR", which the clips
    // look for.
    const std::string s(side);
    CharacterArm arm;
    // Angles add up along the chain: the shoulder's -40 and the elbow's -35 degrees leave the
    // forearm at -75, close to level and pointing forward.
    arm.shoulder =
        &model::Bone(pivot, ("Shoulder" + s).c_str(), {x, 1.12f, 0.0f}, {-40.0f, 0.0f, 0.0f});
    model::Part(*arm.shoulder, ("UpperArm" + s).c_str(), MeshKind::Capsule, suit,
                {0.0f, -0.16f, 0.0f}, {0.15f, 0.16f, 0.15f});
    arm.elbow = &model::Bone(*arm.shoulder, ("Elbow" + s).c_str(), {0.0f, -0.32f, 0.0f},
                             {-35.0f, 0.0f, 0.0f});
    model::Part(*arm.elbow, ("Forearm" + s).c_str(), MeshKind::Capsule, suit, {0.0f, -0.14f, 0.0f},
                {0.13f, 0.14f, 0.13f});
    arm.hand = &model::Bone(*arm.elbow, ("Hand" + s).c_str(), {0.0f, -0.3f, 0.0f});
    model::Part(*arm.hand, ("Fist" + s).c_str(), MeshKind::Sphere, skin, vec3::zero, Vec3{0.16f});
    return arm;
}

}  // namespace

CharacterRig BuildCharacterModel(GameObject& character, const CharacterLook& look) {
    // Each paint is made once and shared by all parts that use it. Hair and arms wear the suit's
    // material too, so a tint on `rig.body` reaches them; belt and feet share the eyes' material.
    const auto suit = model::Paint(look.suit);
    const auto skin = model::Paint(look.skin);
    const auto eyes = model::Paint(look.eyes);

    CharacterRig rig;
    // Three nested bones keep the movers apart: turning the rotator and playing clips on the pivot
    // change different transforms, so neither overwrites the other.
    rig.rotator = &model::Bone(character, "Rotator", vec3::zero);
    rig.model = &model::Bone(*rig.rotator, "Model", vec3::zero);
    rig.pivot = &model::Bone(*rig.model, "Pivot", vec3::zero);
    GameObject& pivot = *rig.pivot;

    rig.body = &model::Part(pivot, "Body", MeshKind::Capsule, suit, {0.0f, 0.72f, 0.0f},
                            {0.62f, 0.5f, 0.48f});
    model::Part(pivot, "Belt", MeshKind::Cylinder, eyes, {0.0f, 0.5f, 0.0f}, {0.64f, 0.04f, 0.5f});
    model::Part(pivot, "FootL", MeshKind::Box, eyes, {-0.15f, 0.06f, 0.05f}, {0.18f, 0.12f, 0.3f});
    model::Part(pivot, "FootR", MeshKind::Box, eyes, {0.15f, 0.06f, 0.05f}, {0.18f, 0.12f, 0.3f});

    rig.neck = &model::Bone(pivot, "Neck", {0.0f, 1.3f, 0.0f});
    // The head hangs from the neck, 1.3 + 0.2 = 1.5 above the feet, and face, hair and eyes follow
    // whichever of the two is turned.
    rig.head = &model::Bone(*rig.neck, "Head", {0.0f, 0.2f, 0.0f});
    model::Part(*rig.head, "Face", MeshKind::Sphere, skin, vec3::zero, Vec3{0.5f});
    model::Part(*rig.head, "Hair", MeshKind::Sphere, suit, {0.0f, 0.13f, -0.07f},
                {0.5f, 0.3f, 0.44f});
    model::Part(*rig.head, "EyeL", MeshKind::Sphere, eyes, {-0.1f, 0.03f, 0.22f}, Vec3{0.08f});
    model::Part(*rig.head, "EyeR", MeshKind::Sphere, eyes, {0.1f, 0.03f, 0.22f}, Vec3{0.08f});

    rig.left = BuildArm(pivot, "L", -0.38f, suit, skin);
    rig.right = BuildArm(pivot, "R", 0.38f, suit, skin);
    return rig;
}

std::shared_ptr<const AnimatorController> CharacterController() {
    // Built on the first call and shared by later ones; it is const because a change would show on
    // every user.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "character";
        const AnimationCurve none;

        AnimationClip idle = AnimationClip::Looping("idle", 1.6f);
        idle.AddOffset("Pivot", none, AnimationCurve{{0, 0}, {0.8f, 0.03f}, {1.6f, 0}}, none);
        idle.AddRotation("ShoulderL", vec3::right, AnimationCurve{{0, 0}, {0.8f, -4}, {1.6f, 0}});
        idle.AddRotation("ShoulderR", vec3::right, AnimationCurve{{0, 0}, {0.8f, -4}, {1.6f, 0}});

        // Two steps per cycle: the body bobs twice, the arms swing once each way.
        AnimationClip run = AnimationClip::Looping("run", 0.5f);
        run.AddOffset(
            "Pivot", none,
            AnimationCurve{{0, 0}, {0.125f, 0.07f}, {0.25f, 0}, {0.375f, 0.07f}, {0.5f, 0}}, none);
        // Two equal keys hold a steady forward lean of 8 degrees for the whole cycle.
        run.AddRotation("Pivot", vec3::right, AnimationCurve{{0, 8}, {0.5f, 8}});
        run.AddRotation("ShoulderL", vec3::right,
                        AnimationCurve{{0, 0}, {0.125f, 22}, {0.375f, -22}, {0.5f, 0}});
        run.AddRotation("ShoulderR", vec3::right,
                        AnimationCurve{{0, 0}, {0.125f, -22}, {0.375f, 22}, {0.5f, 0}});
        // A foot swings against the arm on its side: at 0.125 s the left arm is at 22 and the left
        // foot at -30. First and last keys match, so the loop has no jump.
        run.AddRotation("FootL", vec3::right,
                        AnimationCurve{{0, 0}, {0.125f, -30}, {0.375f, 30}, {0.5f, 0}});
        run.AddRotation("FootR", vec3::right,
                        AnimationCurve{{0, 0}, {0.125f, 30}, {0.375f, -30}, {0.5f, 0}});

        // Falls on its back and stays there.
        AnimationClip dead = AnimationClip::Once("dead", 0.6f);
        dead.AddRotation("Pivot", vec3::right, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.6f, -85.0f));
        // The body is 0.48 deep, so a lift of 0.25, about half of that, keeps the lying figure's
        // back from sinking into the ground.
        dead.AddOffset("Pivot", none, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.6f, 0.25f), none);

        c->clips = {idle, run, dead};
        // States refer to clips by name, so a renamed clip must be renamed here too.
        c->states = {{0, "idle"}, {1, "run"}, {2, "dead", true, false}};
        return c;
    }();
    return controller;
}

}  // namespace gw
