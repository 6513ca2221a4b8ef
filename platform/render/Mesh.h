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

// `detail` 0 is the full mesh; 1 is a coarse one for parts that cover few pixels (eyes,
// far enemies), which keeps vertex work low on phones and software rasterisers.
inline constexpr int kMeshDetailLevels = 2;
MeshData BuildMesh(MeshKind kind, int detail = 0);

}  // namespace gw
