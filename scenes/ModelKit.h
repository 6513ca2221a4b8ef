#pragma once
// The model kit: every model of the game is a tree of bones and parts built from
// primitives (box, sphere, capsule, cylinder, cone, plane, disc, quad). A bone is an empty
// object that clips can move by name; a part is an object with one mesh renderer. Both sit
// on their parent at a local position, euler rotation (degrees) and, for parts, a scale.
//
// Code builds with Bone() and Part(); content describes a whole model as data (ModelData,
// read by ReadModel / LoadModel and built by BuildModel), its parts painted from a
// palette, so one enemy kind's colours tint every copy of its shape.
//
// Usage, in code:
//   auto gold = model::Paint(coinColour, 0.25f);                    // colour and emission
//   GameObject& head = model::Bone(pivot, "head", {0, 1.4f, 0});
//   model::Part(head, "Face", MeshKind::Sphere, gold, vec3::zero, Vec3(0.4f));
//   model::Part(root, "Blade", MeshKind::Box, steel, {0, 0, 0.3f}, {0.05f, 0.05f, 0.6f},
//               {0, 45, 0});
//
// Usage, from content (a file with a "parts" array, see ReadModel):
//   model::ModelData data;
//   if (!model::LoadModel(path, {"body", "accent"}, data, error)) report(error);
//   model::Palette palette{{"body", model::Paint(bodyColour)}, {"accent", ...}};
//   MeshRenderer* main = model::BuildModel(rotator, data, palette);   // the "main" part
//
// Building happens at set-up (templates, pools); nothing here runs in a frame.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

namespace gw {

class ContentNode;
class GameObject;
class Material;
class MeshRenderer;

namespace model {

// A material of one colour; emission lifts it above the scene's lighting (0..1).
std::shared_ptr<Material> Paint(Color color, float emission = 0.0f);

// An empty object below `parent` that clips can move by its name.
GameObject& Bone(GameObject& parent, std::string name, Vec3 position, Vec3 euler = vec3::zero);

// An object below `parent` drawn as one primitive.
MeshRenderer& Part(GameObject& parent, std::string name, MeshKind kind,
                   const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale,
                   Vec3 euler = vec3::zero);

// One node of a model described as data: a bone when it has no mesh, else a part.
struct NodeData {
    std::string name;    // bones: the name clips use; parts: "part" unless named
    std::string parent;  // an earlier node's name; empty: the object the model is built on
    bool mesh = false;
    MeshKind kind = MeshKind::Box;
    Vec3 position = vec3::zero;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Vec3 euler = vec3::zero;
    // A palette entry's name, or empty when the part has its own colour below.
    std::string paint;
    Color color = Color::White();
    float emission = 0.0f;
    bool main = false;  // the part returned by BuildModel (the one a hit flash tints)
};

struct ModelData {
    std::vector<NodeData> nodes;  // parents before their children
};

// Palette entries by name; parts that name the same entry share its material.
using Palette = std::vector<std::pair<std::string, std::shared_ptr<Material>>>;

// Reads `node`'s "parts" array. Each entry has "parent" (optional), "position",
// "rotation" (optional, degrees), and either no "mesh" (a bone, with a "name") or "mesh"
// (one of box, sphere, capsule, cylinder, cone, plane, disc, quad) with "scale", "paint"
// (one of `paints`, or a colour "#RRGGBB"), "emission" (optional, 0..1), "name" and
// "main" (optional; exactly one part is main). Problems are recorded on `node`'s file,
// naming the field.
void ReadModel(const ContentNode& node, const std::vector<std::string>& paints, ModelData& out);
// Reads a whole file with ReadModel; false with `error` naming the file and field.
bool LoadModel(const std::string& path, const std::vector<std::string>& paints, ModelData& out,
               std::string& error);

// Builds the model's nodes below `root`; returns the main part (null when none is main).
// A part painted from an entry missing from `palette` is drawn white.
MeshRenderer* BuildModel(GameObject& root, const ModelData& data, const Palette& palette);

// Names of the mesh kinds as content spells them, in MeshKind order.
const std::vector<std::string>& MeshKindNames();

}  // namespace model
}  // namespace gw
