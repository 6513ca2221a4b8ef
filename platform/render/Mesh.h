#pragma once
// Procedural meshes: every model of the game is built from these primitives, so no art
// files are needed. The generators are plain functions with no GPU in sight, so tests
// check them headless and every backend uploads the same vertices.
//
// Sizes (object space, y up, centred on the origin unless said otherwise):
//   Box       1 × 1 × 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 (a cylinder of height 1 between two half spheres)
//   Cylinder  diameter 1, height 2
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5
//   Plane     1 × 1 in x-z, facing +y
//   Disc      diameter 1 in x-z, facing +y (blob shadows)
//   Quad      1 × 1 in x-y, facing -z (camera-facing sprites: particles, world text)
// Triangles wind counter-clockwise seen from outside in a right-handed frame.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace gw {

enum class MeshKind : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Disc, Quad };
inline constexpr int kMeshKindCount = 8;

std::string_view MeshKindName(MeshKind kind);

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // unit length, one per position
    std::vector<uint16_t> indices;  // triangles
};

// How finely the round kinds are cut: `segments` around the y axis (a multiple of 4, so
// the silhouette reaches ±0.5 on both axes) and `rings` from pole to pole of a sphere (each
// half of a capsule gets half of them, at least one; an odd count gives a sphere a ring on
// each side of its equator, so a coarse one seen side-on is a hexagon, not a diamond). A plane is
// cut into a grid of segments / 4 cells a side, so colour worked out per vertex (fog) follows a
// large floor closely. Boxes, discs' rims and quads: a disc has `segments` rim points; boxes and
// quads are never cut.
struct MeshSegments {
    int segments = 16;
    int rings = 8;
};

// The radius of the sphere around the origin that holds the whole kind.
float MeshBoundingRadius(MeshKind kind);

// The size the cut of a kind is seen at: the diameter of its widest ring for the round
// kinds (a capsule twice as long as wide shows its facets across its width, not its
// length), the bounding diameter for the kinds that are never cut.
float MeshCutDiameter(MeshKind kind);

MeshData BuildMesh(MeshKind kind, MeshSegments cut = {});

}  // namespace gw
