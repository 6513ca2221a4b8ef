#pragma once
// Levels of detail of the procedural meshes (content/render.json): each level is a cut of
// the round kinds (see MeshSegments) and the share of the screen's height below which a
// part takes it. A crowd enemy a dozen pixels tall needs a few dozen triangles a part, its
// eyes a handful; the character up close in the lobby gets the finest cut. Planes take the
// coarsest cut whose grid cells are no wider than `planeCell` world units, so a floor tile
// has vertices close enough for fog worked out per vertex, and a small tile stays 2
// triangles.
//
// Usage:
//   MeshDetail detail;
//   if (!LoadMeshDetail(ContentFolder() + "/render.json", detail, error)) report(error);
//   const int level = detail.Pick(diameter / visibleHeightAtDistance);
//   BuildMesh(kind, detail.levels[level].cut);

#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace gw {

class ContentNode;

// The most levels a renderer keeps meshes for.
inline constexpr int kMaxMeshDetailLevels = 6;

struct MeshDetailLevel {
    MeshSegments cut;
    // This level (or a coarser one) is used when the part's bounding sphere covers less
    // than this share of the screen's height; the finest level has none (1).
    float below = 1.0f;
};

struct MeshDetail {
    std::vector<MeshDetailLevel> levels{MeshDetailLevel{}};  // finest first
    float planeCell = 25.0f;
    // The screen height in pixels the shares below were chosen on: a taller screen shows
    // the same part over more pixels, so it takes the level a larger share would.
    float screenHeight = 960.0f;

    // The level for a part whose bounding diameter covers `share` of the screen's height.
    int Pick(float share) const;
    // The same on a screen `pixels` tall.
    int Pick(float share, float pixels) const { return Pick(share * pixels / screenHeight); }
    // The level for a plane `size` world units across.
    int PickPlane(float size) const;
};

// Reads "meshDetail" (an array of {"segments", "rings", "below"}, finest first, "below"
// on every level but the first, falling), "planeCell" and "screenHeight"; problems are recorded on
// `node`'s file, naming the field.
void ReadMeshDetail(const ContentNode& node, MeshDetail& out);
bool LoadMeshDetail(const std::string& path, MeshDetail& out, std::string& error);

}  // namespace gw
