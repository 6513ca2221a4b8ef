#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// From the finest cut content may ask for down to the coarsest.
const MeshSegments kCuts[] = {{64, 32}, {16, 8}, {12, 6}, {8, 4}, {8, 3}, {8, 2}, {4, 2}};

TEST(MeshTest, EveryKindHasItsSizeUnitNormalsAndOutwardWinding) {
    ASSERT_EQ(std::size(kExtents), static_cast<size_t>(kMeshKindCount));
    for (const MeshSegments cut : kCuts)
        for (const Extent& e : kExtents) {
            SCOPED_TRACE(std::string(MeshKindName(e.kind)) + " cut " +
                         std::to_string(cut.segments) + "x" + std::to_string(cut.rings));
            const MeshData m = BuildMesh(e.kind, cut);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.positions.size(), m.normals.size());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            Vec3 lo{1e9f}, hi{-1e9f};
            for (size_t i = 0; i < m.positions.size(); ++i) {
                lo = glm::min(lo, m.positions[i]);
                hi = glm::max(hi, m.positions[i]);
                EXPECT_NEAR(Length(m.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
            }
            // An odd ring count leaves a sphere without an equator: its widest rings sit
            // half a ring above and below it.
            const float across = e.kind == MeshKind::Sphere && cut.rings % 2 == 1
                                     ? std::cos(3.14159265f / (2.0f * cut.rings))
                                     : 1.0f;
            for (int axis = 0; axis < 3; ++axis) {
                const float k = axis == 1 ? 1.0f : across;
                EXPECT_NEAR(lo[axis], e.min[axis] * k, 1e-4f) << "axis " << axis;
                EXPECT_NEAR(hi[axis], e.max[axis] * k, 1e-4f) << "axis " << axis;
            }
            // Counter-clockwise from outside: each real triangle's face normal agrees with the
            // normals of its corners (the renderer culls the other side).
            int wrong = 0, collapsed = 0;
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                ASSERT_LT(std::max({m.indices[t], m.indices[t + 1], m.indices[t + 2]}),
                          m.positions.size());
                const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                           c = m.positions[m.indices[t + 2]];
                const Vec3 face = Cross(b - a, c - a);
                if (Length(face) < 1e-7f) {
                    ++collapsed;  // vertex work for nothing: poles are fans
                    continue;
                }
                const Vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] +
                               m.normals[m.indices[t + 2]];
                wrong += Dot(face, n) <= 0.0f ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0) << "triangles wound inwards";
            // A vertex equal to another in place and normal is shaded twice for nothing.
            int doubled = 0;
            for (size_t i = 0; i < m.positions.size(); ++i) {
                for (size_t j = i + 1; j < m.positions.size(); ++j) {
                    doubled += Length(m.positions[i] - m.positions[j]) < 1e-5f &&
                                       Length(m.normals[i] - m.normals[j]) < 1e-5f
                                   ? 1
                                   : 0;
                }
            }
            EXPECT_EQ(doubled, 0) << "vertices that repeat another";
            EXPECT_EQ(collapsed, 0) << "triangles of no area";
            // Every point lies within the bounding radius culling relies on; the levels
            // follow the widest ring of a round kind.
            float ring = 0.0f;
            for (const Vec3 p : m.positions) {
                EXPECT_LE(Length(p), MeshBoundingRadius(e.kind) + 1e-4f);
                ring = std::max(ring, std::hypot(p.x, p.z));
            }
            if (e.kind != MeshKind::Box && e.kind != MeshKind::Plane && e.kind != MeshKind::Quad) {
                EXPECT_NEAR(2.0f * ring, MeshCutDiameter(e.kind) * across, 1e-4f) << "widest ring";
            }
        }
}

// What a level costs: the round kinds' triangle counts follow the cut, so the content's
// numbers are the budget a crowd pays.
TEST(MeshTest, TrianglesFollowTheCut) {
    struct Case {
        MeshKind kind;
        MeshSegments cut;
        size_t triangles;
    };
    const Case cases[] = {
        {MeshKind::Sphere, {8, 4}, 8 * 2 + 8 * 2 * 2},   // two fans and two bands
        {MeshKind::Sphere, {4, 2}, 8},                   // an octahedron
        {MeshKind::Capsule, {8, 4}, 8 * 2 + 8 * 2 * 3},  // fans, 2 bands, the side
        {MeshKind::Capsule, {8, 2}, 8 * 2 + 8 * 2},      // fans and the side
        {MeshKind::Cone, {8, 4}, 8 + 8},                 // side fan and base
        {MeshKind::Cylinder, {12, 6}, 12 * 2 + 12 * 2},  // side and two caps
        {MeshKind::Disc, {8, 2}, 8},
        {MeshKind::Plane, {16, 8}, 4 * 4 * 2},  // 16 / 4 cells a side
        {MeshKind::Plane, {4, 2}, 2},
        {MeshKind::Box, {4, 2}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MeshKindName(c.kind)) + " " + std::to_string(c.cut.segments));
        EXPECT_EQ(BuildMesh(c.kind, c.cut).indices.size() / 3, c.triangles);
    }
}

}  // namespace
}  // namespace gw
