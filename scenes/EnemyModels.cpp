/*
 * Turns a shape file into an enemy model and supplies the animation for its skeleton.
 * LoadEnemyShape reads the rig's name and the parts, then checks the parts against the clips of
 * that rig, so a shape it accepts has the bones its clips move. BuildEnemyModel puts an accepted
 * shape below an enemy's rotator in that enemy's colours. EnemyController makes the clips of a rig
 * on first use and shares them between all enemies of that rig. Bone names are the link between
 * shapes and clips.
 */
#include "scenes/EnemyModels.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/animation/AnimationCurve.h"
#include "platform/content/Content.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "scenes/ModelKit.h"

namespace gw {
namespace {

// The skeletons the clips are written for; a shape's file names one.
enum class Rig { Blob, Biped, Quadruped, Ghost, Flower, Dragon };

// Ties the name written in a shape file to the enum value the code switches on.
struct RigEntry {
    const char* name;
    Rig rig;
};

// The one list of rig names: lookup, EnemyRigs and the loader's error text all read it. A new rig
// needs an enum value, a row here and a case in MakeController; without the case its controller
// would have states but no clips.
constexpr RigEntry kRigs[] = {
    {"blob", Rig::Blob},   {"biped", Rig::Biped},   {"quadruped", Rig::Quadruped},
    {"ghost", Rig::Ghost}, {"flower", Rig::Flower}, {"dragon", Rig::Dragon},
};

// The match is exact, so "Blob" does not find "blob". The result points into the constant table
// and stays valid; an unknown name gives null.
const RigEntry* FindRig(std::string_view name) {
    for (const RigEntry& e : kRigs) {
        if (name == e.name) {
            return &e;
        }
    }
    return nullptr;
}

// ---- clips ----

AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> keys) {
    // The zero tangents flatten the curve at every key, so a movement eases in and out of each
    // pose. Keys are passed on in the order given, so list them by rising time.
    std::vector<Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0.0f, 0.0f});
    }
    return AnimationCurve(std::move(frames));
}

// Swing(0.7, 32) is at 32 after 0.175 s, back at 0 after 0.35 s and at -32 after 0.525 s. The
// phase only chooses the sign of the first half, so any value above 0 acts as 0.5.
AnimationCurve Swing(float period, float amplitude, float phase = 0.0f) {
    // A back-and-forth over one period, starting at `phase` of it (0 or 0.5).
    const float a = phase > 0.0f ? -amplitude : amplitude;
    return Smooth({{0.0f, 0.0f},
                   {period * 0.25f, a},
                   {period * 0.5f, 0.0f},
                   {period * 0.75f, -a},
                   {period, 0.0f}});
}

// Passed to AddOffset for an axis the clip leaves alone; the three curves are x, y and z in that
// order.
const AnimationCurve kNone;

// Highest half way through and at 0 at both ends, so the loop joins without a jump. More bones can
// be chained onto the returned clip.
AnimationClip Bob(const char* name, float length, float height) {
    return AnimationClip::Looping(name, length)
        .AddOffset("pivot", kNone, Smooth({{0.0f, 0.0f}, {length * 0.5f, height}, {length, 0.0f}}),
                   kNone);
}

// The strike: wind up, hit at 60 % of the clip (the event), recover.
constexpr float kStrikeLength = 0.6f;
// A share of the clip, not seconds: MakeController multiplies it by the length to place its keys,
// 0.6 * 0.6 = 0.36 s.
constexpr float kStrikeHit = 0.6f;

// Every rig's strike starts from this clip, so length and attack event are the same for all and a
// rig adds only its own movement.
AnimationClip Strike() {
    return AnimationClip::Once("strike", kStrikeLength).AddEvent(kStrikeHit, kEnemyAttackEvent);
}

// The turn is complete at 0.5 s while the height still changes until 0.7 s, so the body tips over
// first and then settles. A negative `sink` goes down.
AnimationClip Death(Vec3 axis, float degrees, float sink) {
    return AnimationClip::Once("die", 0.7f)
        .AddRotation("pivot", axis, Smooth({{0.0f, 0.0f}, {0.5f, degrees}}))
        .AddOffset("pivot", kNone, Smooth({{0.0f, 0.0f}, {0.7f, sink}}), kNone);
}

// Every case must add clips named idle, walk, strike and die, because the states and the trigger
// after the switch refer to them by those names whatever the rig.
std::shared_ptr<AnimatorController> MakeController(Rig rig) {
    auto c = std::make_shared<AnimatorController>();
    // The moment of the blow in seconds, 0.36; strike poses are keyed to it so that the visible
    // hit and the event stay together if the constants change.
    const float hitT = kStrikeLength * kStrikeHit;
    switch (rig) {
        case Rig::Blob:
            c->name = "blob";
            c->clips.push_back(Bob("idle", 1.0f, 0.05f));
            // The blob hops instead of stepping: 0.25 up at the middle of the half second, rocking
            // 6 degrees forward and back on the way.
            c->clips.push_back(AnimationClip::Looping("walk", 0.5f)
                                   .AddOffset("pivot", kNone,
                                              Smooth({{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.0f}}),
                                              kNone)
                                   .AddRotation("pivot", vec3::right, Swing(0.5f, 6.0f)));
            // A leap: at 0.216 s it is 0.35 up and has drawn back 0.1, and at 0.36 s it comes down
            // 0.45 ahead, then slides back to its place by 0.6 s.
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
            // Each leg swings together with the opposite arm, which is why the half phase is on
            // `legR` and `armL`. The body rises at 0.175 and 0.525 s, when the legs are furthest
            // apart, so twice per cycle.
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
            // A trot: the diagonal pairs `legFL` with `legBR` and `legFR` with `legBL` move
            // together, half a cycle apart.
            c->clips.push_back(AnimationClip::Looping("walk", 0.45f)
                                   .AddRotation("legFL", vec3::right, Swing(0.45f, 30.0f))
                                   .AddRotation("legBR", vec3::right, Swing(0.45f, 30.0f))
                                   .AddRotation("legFR", vec3::right, Swing(0.45f, 30.0f, 0.5f))
                                   .AddRotation("legBL", vec3::right, Swing(0.45f, 30.0f, 0.5f)));
            // The head goes up while the body pulls back 0.15, then both snap forward, with the
            // body 0.35 ahead at the hit.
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
            // With no legs to move, walking is a quicker and higher version of the idle float,
            // with the arms swinging in turn.
            c->clips.push_back(Bob("walk", 0.9f, 0.15f)
                                   .AddRotation("armL", vec3::right, Swing(0.9f, 15.0f))
                                   .AddRotation("armR", vec3::right, Swing(0.9f, 15.0f, 0.5f)));
            // No wind-up key here: both arms rise steadily and reach -100 degrees just at the hit.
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
            // The bloom leans back 30 degrees and then whips to 55 the other way, 85 degrees in
            // the 0.144 s before the hit.
            c->clips.push_back(Strike().AddRotation(
                "bloom", vec3::right,
                Smooth(
                    {{0.0f, 0.0f}, {hitT * 0.6f, -30.0f}, {hitT, 55.0f}, {kStrikeLength, 0.0f}})));
            c->clips.push_back(Death(vec3::right, -85.0f, 0.0f));
            break;
        case Rig::Dragon:
            c->name = "dragon";
            // The wings turn about the same axis, so the right one takes the negative amplitude:
            // opposite angles make them beat up and down together.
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
    // The same numbers serve all rigs, so code that sets the state need not know which skeleton an
    // enemy has.
    c->states = {{0, "idle"}, {1, "walk"}, {2, "die", true, false}};
    c->triggers = {{"Attack", "strike"}};
    return c;
}

}  // namespace

const std::vector<std::string>& EnemyRigs() {
    // Filled once in table order; the returned reference stays good for the rest of the run.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const RigEntry& e : kRigs) {
            list.emplace_back(e.name);
        }
        return list;
    }();
    return names;
}

// `out` is reset before reading and filled as it goes, so after a false return it may hold part of
// a shape and must not be used.
bool LoadEnemyShape(const std::string& path, EnemyShape& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    out = EnemyShape{};
    out.rig = root.String("rig");
    const RigEntry* rig = FindRig(out.rig);
    // A file that has already failed keeps its first error, rather than gaining a complaint about
    // a rig name that could not be read.
    if (!rig && file.Ok()) {
        std::string list;
        for (const std::string& n : EnemyRigs()) {
            list += list.empty() ? n : ", " + n;
        }
        root.Fail("rig", "one of " + list + ", found \"" + out.rig + "\"");
    }
    // These are the paint names a part may use; BuildEnemyModel supplies materials under the same
    // two names, so both lists must change together.
    model::ReadModel(root, {"body", "accent"}, out.model);
    // The loop below walks the clips through a temporary pointer; that holds only because
    // EnemyController keeps its own copy in a static map.
    if (rig && file.Ok()) {
        // Every bone the rig's clips move must be there, or that part of the model would
        // stand still in every clip.
        for (const AnimationClip& clip : EnemyController(out.rig)->clips) {
            for (const BoneCurve& curve : clip.bones) {
                // Only nodes without a mesh count as bones. A mesh part that happens to be called
                // "head" does not satisfy a clip that turns the bone "head".
                const bool found = std::any_of(
                    out.model.nodes.begin(), out.model.nodes.end(),
                    [&](const model::NodeData& n) { return !n.mesh && n.name == curve.bone; });
                if (!found) {
                    root.Fail("parts", "a bone named \"" + curve.bone + "\", which the " + out.rig +
                                           " rig's \"" + clip.name + "\" clip moves");
                    break;
                }
            }
            // The inner break leaves only the bone loop; this one ends the search, so one missing
            // bone is reported and not one per clip.
            if (!file.Ok()) {
                break;
            }
        }
    }
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    return true;
}

// Sets the rotator's own scale, the same on all axes, so whatever else hangs below it grows or
// shrinks with the model.
MeshRenderer* BuildEnemyModel(GameObject& rotator, const EnemyLook& look, const EnemyShape& shape) {
    rotator.transform().SetLocalScale(Vec3(look.scale));
    // One material per paint and model: a hit flash tints the whole body of this enemy.
    return model::BuildModel(
        rotator, shape.model,
        {{"body", model::Paint(look.body)}, {"accent", model::Paint(look.accent)}});
}

// An unknown name gets the biped's controller instead of null. The map has no lock, so calls
// belong on one thread.
std::shared_ptr<const AnimatorController> EnemyController(std::string_view rigName) {
    static std::map<Rig, std::shared_ptr<const AnimatorController>> made;
    const RigEntry* entry = FindRig(rigName);
    const Rig rig = entry ? entry->rig : Rig::Biped;
    // Keyed by rig and not by name, so the fallback for an unknown name shares the entry "biped"
    // uses and is not built twice.
    auto it = made.find(rig);
    if (it == made.end()) {
        it = made.emplace(rig, MakeController(rig)).first;
    }
    return it->second;
}

}  // namespace gw
