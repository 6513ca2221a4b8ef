/*
 * Turns a model described as content into live objects in two stages. ReadModel parses the "parts"
 * array into a flat, parent-first ModelData, recording problems on the content file while it
 * carries on, and LoadModel wraps it for a whole file and turns those records into a false result.
 * BuildModel then walks the list once, finding each parent among the objects already made, and
 * creates the nodes through Bone and Part, the same helpers that code-built models use. The stages
 * share only ModelData, so one read can be built repeatedly with different palettes.
 */
#include "scenes/ModelKit.h"

#include <algorithm>

#include "platform/content/Content.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace gw::model {
namespace {

// The list is empty only before the first name, which therefore gets no comma: "body" and "accent"
// give "body, accent".
std::string Joined(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) {
        list += list.empty() ? n : ", " + n;
    }
    return list;
}

}  // namespace

const std::vector<std::string>& MeshKindNames() {
    // Filled on the first call and kept. A name's index is its MeshKind value, which ReadModel
    // relies on to turn a found position back into a kind.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int k = 0; k < kMeshKindCount; ++k) {
            list.emplace_back(MeshKindName(static_cast<MeshKind>(k)));
        }
        return list;
    }();
    return names;
}

std::shared_ptr<Material> Paint(Color color, float emission) {
    auto material = Material::Make(color);
    material->SetEmission(emission);
    return material;
}

GameObject& Bone(GameObject& parent, std::string name, Vec3 position, Vec3 euler) {
    GameObject& bone = parent.runtime().CreateObject(std::move(name), &parent.transform());
    bone.transform().SetLocalPosition(position);
    bone.transform().SetLocalRotation(Euler(euler));
    return bone;
}

MeshRenderer& Part(GameObject& parent, std::string name, MeshKind kind,
                   const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale,
                   Vec3 euler) {
    GameObject& part = Bone(parent, std::move(name), position, euler);
    part.transform().SetLocalScale(scale);
    return part.AddComponent<MeshRenderer>(kind, material);
}

void ReadModel(const ContentNode& node, const std::vector<std::string>& paints, ModelData& out) {
    // A reused ModelData must lose its old nodes first, because the parent and name checks below
    // search out.nodes.
    out = ModelData{};
    int mains = 0;
    const std::vector<ContentNode> entries = node.Array("parts");
    for (size_t i = 0; i < entries.size(); ++i) {
        const ContentNode& e = entries[i];
        NodeData n;
        n.parent = e.StringOr("parent", "");
        if (!n.parent.empty() &&
            std::none_of(out.nodes.begin(), out.nodes.end(),
                         [&](const NodeData& earlier) { return earlier.name == n.parent; })) {
            // Parents come first, so a model builds in one pass and cannot loop.
            e.Fail("parent", "the name of an earlier entry, found \"" + n.parent + "\"");
        }
        n.position = e.Vector3("position");
        n.euler = e.Has("rotation") ? e.Vector3("rotation") : vec3::zero;
        n.mesh = e.Has("mesh");
        if (!n.mesh) {
            n.name = e.String("name");
            if (std::any_of(out.nodes.begin(), out.nodes.end(),
                            [&](const NodeData& earlier) { return earlier.name == n.name; })) {
                // Clips find bones by name; two of one name would move only the first.
                e.Fail("name", "a bone name used once in the model, found \"" + n.name + "\"");
            }
            // A bone is finished here, so its scale, paint and main keep their defaults. It is
            // stored even after a failed check, so later entries that name it as parent still find
            // it.
            out.nodes.push_back(std::move(n));
            continue;
        }
        // Unlike bones, parts may repeat a name; several unnamed ones are all called "part".
        n.name = e.StringOr("name", "part");
        const std::string kind = e.String("mesh");
        const std::vector<std::string>& kinds = MeshKindNames();
        const auto found = std::find(kinds.begin(), kinds.end(), kind);
        if (found == kinds.end()) {
            e.Fail("mesh", "one of " + Joined(kinds) + ", found \"" + kind + "\"");
        } else {
            n.kind = static_cast<MeshKind>(found - kinds.begin());
        }
        n.scale = e.Vector3("scale");
        const std::string paint = e.String("paint");
        // A leading '#' means the part's own colour and leaves n.paint empty; other text must be
        // one of the allowed palette names. BuildModel tells the two cases apart by whether
        // n.paint is empty.
        if (!paint.empty() && paint.front() == '#') {
            if (const std::optional<Color> c = Color::FromHex(paint)) {
                n.color = *c;
            } else {
                e.Fail("paint", "a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + paint + "\"");
            }
        } else if (std::find(paints.begin(), paints.end(), paint) != paints.end()) {
            n.paint = paint;
        } else {
            e.Fail("paint", "one of " + Joined(paints) + " or a colour \"#RRGGBB\", found \"" +
                                paint + "\"");
        }
        n.emission = e.FloatOr("emission", 0.0f, 0.0f, 1.0f);
        n.main = e.BoolOr("main", false);
        // Counted rather than flagged, so the message can tell none from too many: two main parts
        // give "found 2".
        mains += n.main ? 1 : 0;
        out.nodes.push_back(std::move(n));
    }
    if (mains != 1) {
        node.Fail("parts", "exactly one part with \"main\": true (the one a hit tints), found " +
                               std::to_string(mains));
    }
}

bool LoadModel(const std::string& path, const std::vector<std::string>& paints, ModelData& out,
               std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    ReadModel(file.Root(), paints, out);
    // Checked only after ReadModel, which records its problems on this file. On failure `out`
    // still holds what was read, so callers must go by the result.
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    return true;
}

MeshRenderer* BuildModel(GameObject& root, const ModelData& data, const Palette& palette) {
    // Bones are looked up among the objects made so far; a model has a few dozen nodes.
    std::vector<std::pair<const std::string*, GameObject*>> made;
    // Room for one entry per node. The name pointers refer into data.nodes, which has to stay
    // unchanged during the build.
    made.reserve(data.nodes.size());
    MeshRenderer* main = nullptr;
    std::vector<std::shared_ptr<Material>> own;
    for (const NodeData& n : data.nodes) {
        GameObject* parent = &root;
        // Searched from the newest, so a child whose parent name is shared, such as the default
        // "part", attaches to the latest one made. An empty or unmatched parent leaves the node on
        // the root.
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if (!n.parent.empty() && *it->first == n.parent) {
                parent = it->second;
                break;
            }
        }
        if (!n.mesh) {
            made.emplace_back(&n.name, &Bone(*parent, n.name, n.position, n.euler));
            continue;
        }
        std::shared_ptr<Material> material;
        if (!n.paint.empty()) {
            const auto entry = std::find_if(palette.begin(), palette.end(),
                                            [&](const auto& p) { return p.first == n.paint; });
            material = entry != palette.end() ? entry->second : nullptr;
            if (material && n.emission > 0.0f) {
                // A glowing part of a palette colour keeps its glow through flashes.
                material = Paint(material->GetColor(), n.emission);
            }
        }
        // Reached by parts with their own colour and by parts whose palette entry is missing or
        // null. Two "#FF0000" parts with emission 0.5 get one material; a third with emission 0
        // gets another.
        if (!material) {
            // Parts of one colour of their own share a material within the model.
            const Color color = n.paint.empty() ? n.color : Color::White();
            const auto same = std::find_if(own.begin(), own.end(), [&](const auto& m) {
                return m->GetColor() == color && m->Emission() == n.emission;
            });
            material = same != own.end() ? *same : own.emplace_back(Paint(color, n.emission));
        }
        MeshRenderer& part = Part(*parent, n.name, n.kind, material, n.position, n.scale, n.euler);
        made.emplace_back(&n.name, &part.gameObject());
        if (n.main) {
            main = &part;
        }
    }
    return main;
}

}  // namespace gw::model
