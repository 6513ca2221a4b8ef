#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Mesh.h"

namespace gw {
namespace {

struct Extent {
    MeshKind kind;
    Vec3 min, max;
};

// The documented object-space sizes the scene builders scale from.
const Extent kExtents[] = {
    {MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {MeshKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {MeshKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
    {MeshKind::Disc, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
    {MeshKind::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
};

TEST(MeshTest, EveryKindHasItsSizeUnitNormalsAndOutwardWinding) {
    ASSERT_EQ(std::size(kExtents), static_cast<size_t>(kMeshKindCount));
    for (int detail = 0; detail < kMeshDetailLevels; ++detail)
        for (const Extent& e : kExtents) {
            SCOPED_TRACE(std::string(MeshKindName(e.kind)) + " detail " + std::to_string(detail));
            const MeshData m = BuildMesh(e.kind, detail);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.positions.size(), m.normals.size());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            Vec3 lo{1e9f}, hi{-1e9f};
            for (size_t i = 0; i < m.positions.size(); ++i) {
                lo = glm::min(lo, m.positions[i]);
                hi = glm::max(hi, m.positions[i]);
                EXPECT_NEAR(Length(m.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
            }
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(lo[axis], e.min[axis], 1e-4f) << "axis " << axis;
                EXPECT_NEAR(hi[axis], e.max[axis], 1e-4f) << "axis " << axis;
            }
            // Counter-clockwise from outside: each real triangle's face normal agrees with the
            // normals of its corners (the renderer culls the other side).
            int wrong = 0;
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                ASSERT_LT(std::max({m.indices[t], m.indices[t + 1], m.indices[t + 2]}),
                          m.positions.size());
                const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                           c = m.positions[m.indices[t + 2]];
                const Vec3 face = Cross(b - a, c - a);
                if (Length(face) < 1e-7f) {
                    continue;  // the collapsed quads at a pole
                }
                const Vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] +
                               m.normals[m.indices[t + 2]];
                wrong += Dot(face, n) <= 0.0f ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0) << "triangles wound inwards";
        }
}

}  // namespace
}  // namespace gw
