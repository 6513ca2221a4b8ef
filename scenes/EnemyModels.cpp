#include "scenes/EnemyModels.h"

#include <algorithm>
#include <map>

#include "platform/animation/AnimationCurve.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "scenes/ModelKit.h"

namespace gw {
namespace {

// The skeletons the clips are written for; several shapes share one.
enum class Rig { Blob, Biped, Quadruped, Ghost, Flower, Dragon };

struct ShapeEntry {
    const char* name;
    Rig rig;
};

constexpr ShapeEntry kShapes[] = {
    {"slime", Rig::Blob},     {"goblin", Rig::Biped},     {"wolf", Rig::Quadruped},
    {"skeleton", Rig::Biped}, {"beetle", Rig::Quadruped}, {"orc", Rig::Biped},
    {"golem", Rig::Biped},    {"ghost", Rig::Ghost},      {"flower", Rig::Flower},
    {"dragon", Rig::Dragon},  {"ogre", Rig::Biped},       {"knight", Rig::Biped},
    {"demon", Rig::Biped},
};

Rig RigOf(std::string_view shape) {
    for (const ShapeEntry& e : kShapes) {
        if (shape == e.name) {
            return e.rig;
        }
    }
    return Rig::Biped;
}

// ---- building blocks ----

struct Mats {
    std::shared_ptr<Material> body;
    std::shared_ptr<Material> accent;
};

// A limb hanging from its joint: the bone sits at the joint, the mesh below it.
GameObject& Limb(GameObject& parent, const char* name, Vec3 joint, float length, float thickness,
                 const std::shared_ptr<Material>& material, MeshKind kind = MeshKind::Capsule) {
    GameObject& bone = model::Bone(parent, name, joint);
    const Vec3 scale = kind == MeshKind::Capsule ? Vec3(thickness, length * 0.5f, thickness)
                                                 : Vec3(thickness, length, thickness);
    model::Part(bone, "part", kind, material, {0.0f, -length * 0.5f, 0.0f}, scale);
    return bone;
}

void Eyes(GameObject& head, float y, float z, float spread, float size,
          const std::shared_ptr<Material>& material) {
    model::Part(head, "part", MeshKind::Sphere, material, {-spread, y, z}, Vec3(size));
    model::Part(head, "part", MeshKind::Sphere, material, {spread, y, z}, Vec3(size));
}

// ---- silhouettes ----

struct BipedSpec {
    float legLength = 0.5f;
    float legThickness = 0.22f;
    float hipSpread = 0.14f;
    MeshKind torsoKind = MeshKind::Capsule;
    Vec3 torsoSize{0.5f, 0.3f, 0.36f};  // capsule: radius-ish scale; box: edges
    float torsoHeight = 0.55f;          // height of the torso's centre above the hips
    float headSize = 0.38f;
    MeshKind headKind = MeshKind::Sphere;
    float armLength = 0.5f;
    float armThickness = 0.16f;
    MeshKind limbKind = MeshKind::Capsule;
};

// Returns the head bone; the arms are "armL" / "armR", legs "legL" / "legR".
GameObject& Biped(GameObject& pivot, const BipedSpec& s, const Mats& m, MeshRenderer*& main) {
    Limb(pivot, "legL", {-s.hipSpread, s.legLength, 0.0f}, s.legLength, s.legThickness, m.body,
         s.limbKind);
    Limb(pivot, "legR", {s.hipSpread, s.legLength, 0.0f}, s.legLength, s.legThickness, m.body,
         s.limbKind);
    const float torsoY = s.legLength + s.torsoHeight;
    main = &model::Part(pivot, "part", s.torsoKind, m.body, {0.0f, torsoY, 0.0f}, s.torsoSize);
    const float torsoTop =
        torsoY + (s.torsoKind == MeshKind::Capsule ? s.torsoSize.y : s.torsoSize.y * 0.5f);
    const float shoulderX = s.torsoSize.x * 0.5f + s.armThickness * 0.5f;
    const float shoulderY = torsoTop - s.armThickness * 0.5f;
    Limb(pivot, "armL", {-shoulderX, shoulderY, 0.0f}, s.armLength, s.armThickness, m.body,
         s.limbKind);
    Limb(pivot, "armR", {shoulderX, shoulderY, 0.0f}, s.armLength, s.armThickness, m.body,
         s.limbKind);
    GameObject& head = model::Bone(pivot, "head", {0.0f, torsoTop + s.headSize * 0.45f, 0.0f});
    model::Part(head, "part", s.headKind, m.body, vec3::zero, Vec3(s.headSize));
    return head;
}

void BuildBipedShape(std::string_view shape, GameObject& pivot, const Mats& m,
                     MeshRenderer*& main) {
    BipedSpec s;
    if (shape == "goblin") {
        s.legLength = 0.32f;
        s.legThickness = 0.18f;
        s.torsoSize = {0.42f, 0.22f, 0.32f};
        s.torsoHeight = 0.3f;
        s.headSize = 0.46f;
        s.armLength = 0.36f;
        s.armThickness = 0.13f;
        GameObject& head = Biped(pivot, s, m, main);
        Eyes(head, 0.05f, 0.19f, 0.09f, 0.1f, m.accent);
        // Long pointed ears.
        model::Part(head, "part", MeshKind::Cone, m.body, {-0.28f, 0.08f, 0.0f},
                    {0.12f, 0.3f, 0.12f}, {0.0f, 0.0f, 70.0f});
        model::Part(head, "part", MeshKind::Cone, m.body, {0.28f, 0.08f, 0.0f},
                    {0.12f, 0.3f, 0.12f}, {0.0f, 0.0f, -70.0f});
        return;
    }
    if (shape == "skeleton") {
        s.legLength = 0.6f;
        s.legThickness = 0.1f;
        s.hipSpread = 0.11f;
        s.torsoKind = MeshKind::Box;
        s.torsoSize = {0.34f, 0.5f, 0.16f};
        s.torsoHeight = 0.3f;
        s.headSize = 0.32f;
        s.armLength = 0.58f;
        s.armThickness = 0.08f;
        s.limbKind = MeshKind::Box;
        GameObject& head = Biped(pivot, s, m, main);
        Eyes(head, 0.02f, 0.13f, 0.07f, 0.09f, m.accent);
        // Ribs.
        for (int i = 0; i < 3; ++i) {
            model::Part(pivot, "part", MeshKind::Box, m.accent,
                        {0.0f, 0.78f + 0.12f * static_cast<float>(i), 0.09f}, {0.4f, 0.04f, 0.04f});
        }
        return;
    }
    if (shape == "orc") {
        s.legLength = 0.5f;
        s.legThickness = 0.3f;
        s.hipSpread = 0.2f;
        s.torsoKind = MeshKind::Box;
        s.torsoSize = {0.8f, 0.6f, 0.5f};
        s.torsoHeight = 0.3f;
        s.headSize = 0.4f;
        s.armLength = 0.6f;
        s.armThickness = 0.24f;
        GameObject& head = Biped(pivot, s, m, main);
        Eyes(head, 0.06f, 0.17f, 0.09f, 0.08f, m.accent);
        // Tusks.
        model::Part(head, "part", MeshKind::Cone, m.accent, {-0.1f, -0.12f, 0.18f},
                    {0.06f, 0.14f, 0.06f});
        model::Part(head, "part", MeshKind::Cone, m.accent, {0.1f, -0.12f, 0.18f},
                    {0.06f, 0.14f, 0.06f});
        return;
    }
    if (shape == "golem") {
        s.legLength = 0.45f;
        s.legThickness = 0.34f;
        s.hipSpread = 0.24f;
        s.torsoKind = MeshKind::Box;
        s.torsoSize = {0.95f, 0.75f, 0.6f};
        s.torsoHeight = 0.38f;
        s.headKind = MeshKind::Box;
        s.headSize = 0.36f;
        s.armLength = 0.85f;
        s.armThickness = 0.3f;
        s.limbKind = MeshKind::Box;
        GameObject& head = Biped(pivot, s, m, main);
        // A glowing visor slit.
        model::Part(head, "part", MeshKind::Box, m.accent, {0.0f, 0.02f, 0.18f},
                    {0.26f, 0.06f, 0.04f});
        // Shoulder stones.
        model::Part(pivot, "part", MeshKind::Box, m.accent, {-0.5f, 1.55f, 0.0f},
                    {0.3f, 0.22f, 0.4f});
        model::Part(pivot, "part", MeshKind::Box, m.accent, {0.5f, 1.55f, 0.0f},
                    {0.3f, 0.22f, 0.4f});
        return;
    }
    if (shape == "ogre") {
        s.legLength = 0.55f;
        s.legThickness = 0.34f;
        s.hipSpread = 0.22f;
        s.torsoSize = {0.9f, 0.45f, 0.7f};
        s.torsoHeight = 0.45f;
        s.headSize = 0.42f;
        s.armLength = 0.75f;
        s.armThickness = 0.28f;
        GameObject& head = Biped(pivot, s, m, main);
        Eyes(head, 0.06f, 0.18f, 0.1f, 0.09f, m.accent);
        // A club in the right hand.
        if (Transform* arm = pivot.transform().Find("armR")) {
            model::Part(arm->gameObject(), "part", MeshKind::Cylinder, m.accent,
                        {0.0f, -0.75f, 0.25f}, {0.2f, 0.35f, 0.2f}, {90.0f, 0.0f, 0.0f});
        }
        return;
    }
    if (shape == "knight") {
        s.legLength = 0.55f;
        s.legThickness = 0.24f;
        s.hipSpread = 0.16f;
        s.torsoKind = MeshKind::Box;
        s.torsoSize = {0.62f, 0.62f, 0.4f};
        s.torsoHeight = 0.34f;
        s.headKind = MeshKind::Box;
        s.headSize = 0.36f;
        s.armLength = 0.55f;
        s.armThickness = 0.18f;
        GameObject& head = Biped(pivot, s, m, main);
        // Helmet plume, visor, a shield on the left arm and a sword on the right.
        model::Part(head, "part", MeshKind::Cone, m.accent, {0.0f, 0.32f, 0.0f},
                    {0.16f, 0.3f, 0.16f});
        model::Part(head, "part", MeshKind::Box, m.accent, {0.0f, 0.02f, 0.19f},
                    {0.28f, 0.05f, 0.03f});
        if (Transform* arm = pivot.transform().Find("armL")) {
            model::Part(arm->gameObject(), "part", MeshKind::Box, m.accent, {-0.08f, -0.35f, 0.12f},
                        {0.06f, 0.55f, 0.45f});
        }
        if (Transform* arm = pivot.transform().Find("armR")) {
            model::Part(arm->gameObject(), "part", MeshKind::Box, m.accent, {0.0f, -0.55f, 0.35f},
                        {0.06f, 0.06f, 0.8f});
        }
        return;
    }
    if (shape == "demon") {
        s.legLength = 0.55f;
        s.legThickness = 0.26f;
        s.hipSpread = 0.18f;
        s.torsoSize = {0.7f, 0.42f, 0.5f};
        s.torsoHeight = 0.42f;
        s.headSize = 0.4f;
        s.armLength = 0.65f;
        s.armThickness = 0.22f;
        GameObject& head = Biped(pivot, s, m, main);
        Eyes(head, 0.04f, 0.17f, 0.09f, 0.09f, m.accent);
        model::Part(head, "part", MeshKind::Cone, m.accent, {-0.14f, 0.26f, 0.0f},
                    {0.1f, 0.32f, 0.1f}, {0.0f, 0.0f, 20.0f});
        model::Part(head, "part", MeshKind::Cone, m.accent, {0.14f, 0.26f, 0.0f},
                    {0.1f, 0.32f, 0.1f}, {0.0f, 0.0f, -20.0f});
        // Folded wings on the back.
        model::Part(pivot, "part", MeshKind::Cone, m.accent, {-0.4f, 1.45f, -0.3f},
                    {0.5f, 0.8f, 0.08f}, {0.0f, 0.0f, 35.0f});
        model::Part(pivot, "part", MeshKind::Cone, m.accent, {0.4f, 1.45f, -0.3f},
                    {0.5f, 0.8f, 0.08f}, {0.0f, 0.0f, -35.0f});
        return;
    }
    GameObject& head = Biped(pivot, s, m, main);
    Eyes(head, 0.04f, 0.16f, 0.08f, 0.08f, m.accent);
}

void BuildSlime(GameObject& pivot, const Mats& m, MeshRenderer*& main) {
    main = &model::Part(pivot, "part", MeshKind::Sphere, m.body, {0.0f, 0.36f, 0.0f},
                        {1.0f, 0.72f, 1.0f});
    model::Part(pivot, "part", MeshKind::Sphere, m.body, {0.0f, 0.7f, 0.0f}, {0.45f, 0.3f, 0.45f});
    Eyes(pivot, 0.5f, 0.42f, 0.17f, 0.16f, m.accent);
}

void BuildQuadruped(std::string_view shape, GameObject& pivot, const Mats& m, MeshRenderer*& main) {
    const bool beetle = shape == "beetle";
    const float legLength = beetle ? 0.25f : 0.42f;
    const float halfLength = beetle ? 0.45f : 0.38f;
    const float halfWidth = beetle ? 0.36f : 0.17f;
    const float bodyY = legLength + (beetle ? 0.18f : 0.14f);
    if (beetle) {
        main = &model::Part(pivot, "part", MeshKind::Sphere, m.body, {0.0f, bodyY, 0.0f},
                            {1.0f, 0.55f, 1.25f});
        // Shell seam.
        model::Part(pivot, "part", MeshKind::Box, m.accent, {0.0f, bodyY + 0.26f, -0.05f},
                    {0.04f, 0.04f, 1.0f});
    } else {
        main = &model::Part(pivot, "part", MeshKind::Box, m.body, {0.0f, bodyY, 0.0f},
                            {0.42f, 0.36f, 0.95f});
        // Tail.
        model::Part(pivot, "part", MeshKind::Cone, m.body, {0.0f, bodyY + 0.1f, -0.62f},
                    {0.12f, 0.4f, 0.12f}, {-110.0f, 0.0f, 0.0f});
    }
    const float t = beetle ? 0.09f : 0.14f;
    Limb(pivot, "legFL", {-halfWidth, legLength, halfLength}, legLength, t, m.body);
    Limb(pivot, "legFR", {halfWidth, legLength, halfLength}, legLength, t, m.body);
    Limb(pivot, "legBL", {-halfWidth, legLength, -halfLength}, legLength, t, m.body);
    Limb(pivot, "legBR", {halfWidth, legLength, -halfLength}, legLength, t, m.body);
    GameObject& head =
        model::Bone(pivot, "head",
                    {0.0f, bodyY + (beetle ? 0.0f : 0.12f), halfLength + (beetle ? 0.25f : 0.2f)});
    if (beetle) {
        model::Part(head, "part", MeshKind::Sphere, m.body, vec3::zero, {0.45f, 0.32f, 0.35f});
        model::Part(head, "part", MeshKind::Cone, m.accent, {0.0f, 0.12f, 0.28f},
                    {0.14f, 0.5f, 0.14f}, {60.0f, 0.0f, 0.0f});
        Eyes(head, 0.05f, 0.15f, 0.13f, 0.07f, m.accent);
    } else {
        model::Part(head, "part", MeshKind::Box, m.body, vec3::zero, {0.32f, 0.3f, 0.36f});
        model::Part(head, "part", MeshKind::Box, m.body, {0.0f, -0.05f, 0.24f},
                    {0.18f, 0.16f, 0.2f});
        model::Part(head, "part", MeshKind::Cone, m.body, {-0.1f, 0.22f, -0.05f},
                    {0.1f, 0.18f, 0.08f});
        model::Part(head, "part", MeshKind::Cone, m.body, {0.1f, 0.22f, -0.05f},
                    {0.1f, 0.18f, 0.08f});
        Eyes(head, 0.06f, 0.17f, 0.08f, 0.06f, m.accent);
    }
}

void BuildGhost(GameObject& pivot, const Mats& m, MeshRenderer*& main) {
    main = &model::Part(pivot, "part", MeshKind::Sphere, m.body, {0.0f, 1.15f, 0.0f},
                        {0.7f, 0.7f, 0.7f});
    model::Part(pivot, "part", MeshKind::Cone, m.body, {0.0f, 0.6f, 0.0f}, {0.66f, 0.75f, 0.66f},
                {180.0f, 0.0f, 0.0f});
    Limb(pivot, "armL", {-0.33f, 1.0f, 0.05f}, 0.35f, 0.12f, m.body);
    Limb(pivot, "armR", {0.33f, 1.0f, 0.05f}, 0.35f, 0.12f, m.body);
    Eyes(pivot, 1.22f, 0.3f, 0.11f, 0.12f, m.accent);
    model::Part(pivot, "part", MeshKind::Sphere, m.accent, {0.0f, 1.02f, 0.31f},
                {0.14f, 0.1f, 0.05f});
}

void BuildFlower(GameObject& pivot, const Mats& m, MeshRenderer*& main) {
    // The stem keeps its own green; the bloom carries the flashing body colour.
    auto stem = model::Paint(Color::FromBytes(70, 140, 60));
    model::Part(pivot, "part", MeshKind::Cylinder, stem, {0.0f, 0.45f, 0.0f},
                {0.12f, 0.45f, 0.12f});
    model::Part(pivot, "part", MeshKind::Sphere, stem, {-0.18f, 0.3f, 0.0f}, {0.3f, 0.06f, 0.16f},
                {0.0f, 0.0f, 25.0f});
    model::Part(pivot, "part", MeshKind::Sphere, stem, {0.18f, 0.42f, 0.0f}, {0.3f, 0.06f, 0.16f},
                {0.0f, 0.0f, -25.0f});
    GameObject& bloom = model::Bone(pivot, "bloom", {0.0f, 0.95f, 0.0f});
    main = &model::Part(bloom, "part", MeshKind::Sphere, m.body, vec3::zero, {0.42f, 0.42f, 0.42f});
    constexpr int kPetals = 6;
    for (int i = 0; i < kPetals; ++i) {
        const float a = static_cast<float>(i) * (360.0f / kPetals) * kDegToRad;
        model::Part(bloom, "part", MeshKind::Sphere, m.body,
                    {0.32f * std::cos(a), 0.32f * std::sin(a), -0.05f}, {0.3f, 0.3f, 0.08f});
    }
    // A gaping mouth facing forward.
    model::Part(bloom, "part", MeshKind::Sphere, m.accent, {0.0f, 0.0f, 0.2f},
                {0.22f, 0.16f, 0.06f});
}

void BuildDragon(GameObject& pivot, const Mats& m, MeshRenderer*& main) {
    constexpr float kFly = 0.9f;  // hovers above the floor
    main = &model::Part(pivot, "part", MeshKind::Capsule, m.body, {0.0f, kFly, 0.0f},
                        {0.45f, 0.45f, 0.45f}, {90.0f, 0.0f, 0.0f});
    GameObject& head = model::Bone(pivot, "head", {0.0f, kFly + 0.2f, 0.55f});
    model::Part(head, "part", MeshKind::Sphere, m.body, vec3::zero, {0.36f, 0.32f, 0.4f});
    model::Part(head, "part", MeshKind::Cone, m.body, {0.0f, -0.02f, 0.26f}, {0.2f, 0.3f, 0.18f},
                {90.0f, 0.0f, 0.0f});
    model::Part(head, "part", MeshKind::Cone, m.accent, {-0.1f, 0.2f, -0.05f}, {0.07f, 0.2f, 0.07f},
                {-30.0f, 0.0f, 0.0f});
    model::Part(head, "part", MeshKind::Cone, m.accent, {0.1f, 0.2f, -0.05f}, {0.07f, 0.2f, 0.07f},
                {-30.0f, 0.0f, 0.0f});
    Eyes(head, 0.06f, 0.17f, 0.1f, 0.07f, m.accent);
    model::Part(pivot, "part", MeshKind::Cone, m.body, {0.0f, kFly, -0.7f}, {0.22f, 0.6f, 0.22f},
                {-90.0f, 0.0f, 0.0f});
    GameObject& wingL = model::Bone(pivot, "wingL", {-0.2f, kFly + 0.15f, 0.05f});
    model::Part(wingL, "part", MeshKind::Box, m.accent, {-0.45f, 0.0f, 0.0f}, {0.9f, 0.04f, 0.5f});
    GameObject& wingR = model::Bone(pivot, "wingR", {0.2f, kFly + 0.15f, 0.05f});
    model::Part(wingR, "part", MeshKind::Box, m.accent, {0.45f, 0.0f, 0.0f}, {0.9f, 0.04f, 0.5f});
}

// ---- clips ----

AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0.0f, 0.0f});
    }
    return AnimationCurve(std::move(frames));
}

AnimationCurve Swing(float period, float amplitude, float phase = 0.0f) {
    // A back-and-forth over one period, starting at `phase` of it (0 or 0.5).
    const float a = phase > 0.0f ? -amplitude : amplitude;
    return Smooth({{0.0f, 0.0f},
                   {period * 0.25f, a},
                   {period * 0.5f, 0.0f},
                   {period * 0.75f, -a},
                   {period, 0.0f}});
}

const AnimationCurve kNone;

AnimationClip Bob(const char* name, float length, float height) {
    return AnimationClip::Looping(name, length)
        .AddOffset("pivot", kNone, Smooth({{0.0f, 0.0f}, {length * 0.5f, height}, {length, 0.0f}}),
                   kNone);
}

// The strike: wind up, hit at 60 % of the clip (the event), recover.
constexpr float kStrikeLength = 0.6f;
constexpr float kStrikeHit = 0.6f;

AnimationClip Strike() {
    return AnimationClip::Once("strike", kStrikeLength).AddEvent(kStrikeHit, kEnemyAttackEvent);
}

AnimationClip Death(Vec3 axis, float degrees, float sink) {
    return AnimationClip::Once("die", 0.7f)
        .AddRotation("pivot", axis, Smooth({{0.0f, 0.0f}, {0.5f, degrees}}))
        .AddOffset("pivot", kNone, Smooth({{0.0f, 0.0f}, {0.7f, sink}}), kNone);
}

std::shared_ptr<AnimatorController> MakeController(Rig rig) {
    auto c = std::make_shared<AnimatorController>();
    const float hitT = kStrikeLength * kStrikeHit;
    switch (rig) {
        case Rig::Blob:
            c->name = "blob";
            c->clips.push_back(Bob("idle", 1.0f, 0.05f));
            c->clips.push_back(AnimationClip::Looping("walk", 0.5f)
                                   .AddOffset("pivot", kNone,
                                              Smooth({{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.0f}}),
                                              kNone)
                                   .AddRotation("pivot", vec3::right, Swing(0.5f, 6.0f)));
            c->clips.push_back(Strike().AddOffset(
                "pivot", kNone, Smooth({{0.0f, 0.0f}, {hitT * 0.6f, 0.35f}, {hitT, 0.05f}}),
                Smooth(
                    {{0.0f, 0.0f}, {hitT * 0.6f, -0.1f}, {hitT, 0.45f}, {kStrikeLength, 0.0f}})));
            c->clips.push_back(Death({0.0f, 0.0f, 1.0f}, 80.0f, -0.25f));
            break;
        case Rig::Biped:
            c->name = "biped";
            c->clips.push_back(Bob("idle", 1.2f, 0.03f)
                                   .AddRotation("armL", {0, 0, 1}, Swing(1.2f, 4.0f))
                                   .AddRotation("armR", {0, 0, 1}, Swing(1.2f, 4.0f, 0.5f)));
            c->clips.push_back(AnimationClip::Looping("walk", 0.7f)
                                   .AddRotation("legL", vec3::right, Swing(0.7f, 32.0f))
                                   .AddRotation("legR", vec3::right, Swing(0.7f, 32.0f, 0.5f))
                                   .AddRotation("armL", vec3::right, Swing(0.7f, 24.0f, 0.5f))
                                   .AddRotation("armR", vec3::right, Swing(0.7f, 24.0f))
                                   .AddOffset("pivot", kNone,
                                              Smooth({{0.0f, 0.0f},
                                                      {0.175f, 0.05f},
                                                      {0.35f, 0.0f},
                                                      {0.525f, 0.05f},
                                                      {0.7f, 0.0f}}),
                                              kNone));
            // Both arms raised forward over the head, then brought down on the hit frame.
            c->clips.push_back(Strike()
                                   .AddRotation("armR", vec3::right,
                                                Smooth({{0.0f, 0.0f},
                                                        {hitT * 0.7f, -160.0f},
                                                        {hitT, -60.0f},
                                                        {kStrikeLength, 0.0f}}))
                                   .AddRotation("armL", vec3::right,
                                                Smooth({{0.0f, 0.0f},
                                                        {hitT * 0.7f, -150.0f},
                                                        {hitT, -50.0f},
                                                        {kStrikeLength, 0.0f}}))
                                   .AddRotation("pivot", vec3::right,
                                                Smooth({{0.0f, 0.0f},
                                                        {hitT * 0.7f, -8.0f},
                                                        {hitT, 12.0f},
                                                        {kStrikeLength, 0.0f}})));
            c->clips.push_back(Death(vec3::right, -90.0f, -0.05f));
            break;
        case Rig::Quadruped:
            c->name = "quadruped";
            c->clips.push_back(
                Bob("idle", 1.0f, 0.02f).AddRotation("head", vec3::right, Swing(1.0f, 5.0f)));
            c->clips.push_back(AnimationClip::Looping("walk", 0.45f)
                                   .AddRotation("legFL", vec3::right, Swing(0.45f, 30.0f))
                                   .AddRotation("legBR", vec3::right, Swing(0.45f, 30.0f))
                                   .AddRotation("legFR", vec3::right, Swing(0.45f, 30.0f, 0.5f))
                                   .AddRotation("legBL", vec3::right, Swing(0.45f, 30.0f, 0.5f)));
            c->clips.push_back(Strike()
                                   .AddRotation("head", vec3::right,
                                                Smooth({{0.0f, 0.0f},
                                                        {hitT * 0.6f, -25.0f},
                                                        {hitT, 20.0f},
                                                        {kStrikeLength, 0.0f}}))
                                   .AddOffset("pivot", kNone, kNone,
                                              Smooth({{0.0f, 0.0f},
                                                      {hitT * 0.6f, -0.15f},
                                                      {hitT, 0.35f},
                                                      {kStrikeLength, 0.0f}})));
            c->clips.push_back(Death({0.0f, 0.0f, 1.0f}, 90.0f, -0.1f));
            break;
        case Rig::Ghost:
            c->name = "ghost";
            c->clips.push_back(Bob("idle", 1.4f, 0.12f));
            c->clips.push_back(Bob("walk", 0.9f, 0.15f)
                                   .AddRotation("armL", vec3::right, Swing(0.9f, 15.0f))
                                   .AddRotation("armR", vec3::right, Swing(0.9f, 15.0f, 0.5f)));
            c->clips.push_back(
                Strike()
                    .AddRotation("armL", vec3::right,
                                 Smooth({{0.0f, 0.0f}, {hitT, -100.0f}, {kStrikeLength, 0.0f}}))
                    .AddRotation("armR", vec3::right,
                                 Smooth({{0.0f, 0.0f}, {hitT, -100.0f}, {kStrikeLength, 0.0f}})));
            c->clips.push_back(Death(vec3::right, -70.0f, -0.6f));
            break;
        case Rig::Flower:
            c->name = "flower";
            c->clips.push_back(AnimationClip::Looping("idle", 1.6f)
                                   .AddRotation("bloom", {0, 0, 1}, Swing(1.6f, 10.0f)));
            c->clips.push_back(AnimationClip::Looping("walk", 0.8f)
                                   .AddRotation("pivot", {0, 0, 1}, Swing(0.8f, 8.0f))
                                   .AddRotation("bloom", vec3::right, Swing(0.8f, 10.0f)));
            c->clips.push_back(Strike().AddRotation(
                "bloom", vec3::right,
                Smooth(
                    {{0.0f, 0.0f}, {hitT * 0.6f, -30.0f}, {hitT, 55.0f}, {kStrikeLength, 0.0f}})));
            c->clips.push_back(Death(vec3::right, -85.0f, 0.0f));
            break;
        case Rig::Dragon:
            c->name = "dragon";
            c->clips.push_back(AnimationClip::Looping("idle", 0.9f)
                                   .AddRotation("wingL", {0, 0, 1}, Swing(0.9f, 25.0f))
                                   .AddRotation("wingR", {0, 0, 1}, Swing(0.9f, -25.0f)));
            c->clips.push_back(AnimationClip::Looping("walk", 0.5f)
                                   .AddRotation("wingL", {0, 0, 1}, Swing(0.5f, 40.0f))
                                   .AddRotation("wingR", {0, 0, 1}, Swing(0.5f, -40.0f))
                                   .AddOffset("pivot", kNone,
                                              Smooth({{0.0f, 0.0f}, {0.25f, 0.12f}, {0.5f, 0.0f}}),
                                              kNone));
            c->clips.push_back(
                Strike()
                    .AddRotation("head", vec3::right,
                                 Smooth({{0.0f, 0.0f},
                                         {hitT * 0.6f, -30.0f},
                                         {hitT, 25.0f},
                                         {kStrikeLength, 0.0f}}))
                    .AddOffset("pivot", kNone, kNone,
                               Smooth({{0.0f, 0.0f}, {hitT, 0.4f}, {kStrikeLength, 0.0f}})));
            c->clips.push_back(Death({0.0f, 0.0f, 1.0f}, 90.0f, -0.7f));
            break;
    }
    c->states = {{0, "idle"}, {1, "walk"}, {2, "die", true, false}};
    c->triggers = {{"Attack", "strike"}};
    return c;
}

}  // namespace

const std::vector<std::string>& EnemyShapes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const ShapeEntry& e : kShapes) {
            list.emplace_back(e.name);
        }
        return list;
    }();
    return names;
}

bool IsEnemyShape(std::string_view shape) {
    return std::any_of(std::begin(kShapes), std::end(kShapes),
                       [shape](const ShapeEntry& e) { return shape == e.name; });
}

MeshRenderer& BuildEnemyModel(GameObject& rotator, const EnemyLook& look) {
    rotator.transform().SetLocalScale(Vec3(look.scale));
    GameObject& pivot = model::Bone(rotator, "pivot", vec3::zero);
    const Mats m{model::Paint(look.body), model::Paint(look.accent)};
    MeshRenderer* main = nullptr;
    switch (RigOf(look.shape)) {
        case Rig::Blob:
            BuildSlime(pivot, m, main);
            break;
        case Rig::Biped:
            BuildBipedShape(look.shape, pivot, m, main);
            break;
        case Rig::Quadruped:
            BuildQuadruped(look.shape, pivot, m, main);
            break;
        case Rig::Ghost:
            BuildGhost(pivot, m, main);
            break;
        case Rig::Flower:
            BuildFlower(pivot, m, main);
            break;
        case Rig::Dragon:
            BuildDragon(pivot, m, main);
            break;
    }
    return *main;
}

std::shared_ptr<const AnimatorController> EnemyController(std::string_view shape) {
    static std::map<Rig, std::shared_ptr<const AnimatorController>> made;
    const Rig rig = RigOf(shape);
    auto it = made.find(rig);
    if (it == made.end()) {
        it = made.emplace(rig, MakeController(rig)).first;
    }
    return it->second;
}

}  // namespace gw
