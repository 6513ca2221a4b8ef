/*
 * Builds the primitive meshes as positions, normals and 16-bit triangle indices, centred on the
 * origin. BuildMesh cleans up the requested detail and hands an empty MeshData to one builder per
 * kind. Round shapes describe their outline as a profile, which Revolve sweeps around y, and flat
 * ends come from AddCap. The size functions at the end repeat the builders' dimensions as
 * constants, so a change to a shape's size must be made in both places.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

constexpr float kPi = 3.14159265358979f;
using Detail = MeshSegments;

// Returns the index of the new vertex. Indices are 16 bits wide, so one mesh must stay within
// 65536 vertices.
uint16_t AddVertex(MeshData& m, Vec3 p, Vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(Normalized(n));
    return static_cast<uint16_t>(m.positions.size() - 1);
}

// The two triangles share the diagonal a-c. The cross product of edges a-b and a-c must point
// along the face normal, and every builder orders its corners to suit.
void AddQuad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    // a-b-c-d counter-clockwise seen from the front.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

void BuildBox(MeshData& m) {
    struct Face {
        Vec3 normal, u, v;
    };
    // In each row u cross v equals the normal, which gives AddQuad its winding. Faces share no
    // vertices, so each keeps a flat normal: 24 vertices and 36 indices in all.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const Vec3 c = f.normal * 0.5f;
        const uint16_t a = AddVertex(m, c - f.u * 0.5f - f.v * 0.5f, f.normal);
        const uint16_t b = AddVertex(m, c + f.u * 0.5f - f.v * 0.5f, f.normal);
        const uint16_t cc = AddVertex(m, c + f.u * 0.5f + f.v * 0.5f, f.normal);
        const uint16_t d = AddVertex(m, c - f.u * 0.5f + f.v * 0.5f, f.normal);
        AddQuad(m, a, b, cc, d);
    }
}

// A surface of revolution around y from a profile of (radius, y, normal radial, normal y)
// points listed bottom to top.
struct ProfilePoint {
    float radius, y, nr, ny;
};

// Adds the vertices row by row, then joins each pair of neighbouring rows with a band. The profile
// must run bottom to top, or the triangles face inward. A sphere of 8 segments and 4 rings gets 1
// + 3 * 8 + 1 = 26 vertices and 8 + 16 + 16 + 8 = 48 triangles.
void Revolve(MeshData& m, const Detail& d, const std::vector<ProfilePoint>& profile) {
    // A ring closes on its first vertex: with no texture coordinates the seam needs no
    // second copy, and a crowd pays for every vertex it draws.
    const auto next = [&](int s) { return (s + 1) % d.segments; };
    // A point on the axis is a pole: one vertex when its normal is the axis (a sphere's
    // top), else one per segment with the normal halfway round it (a cone's apex), so the
    // band next to it is a fan of real triangles, never a row of collapsed quads.
    std::vector<uint16_t> rowStart;
    std::vector<int> rowKind;  // 0 ring, 1 shared pole, 2 pole per segment
    for (const ProfilePoint& p : profile) {
        rowStart.push_back(static_cast<uint16_t>(m.positions.size()));
        // A tolerance, not a test for zero: the cosine at a sphere's pole comes out as a tiny
        // number in float.
        if (p.radius > 1e-6f) {
            rowKind.push_back(0);
            for (int s = 0; s < d.segments; ++s) {
                const float a = 2.0f * kPi * static_cast<float>(s) / d.segments;
                const float cs = std::cos(a), sn = std::sin(a);
                // Negative z makes the angle run from +x towards -z, so the bands built below face
                // outward.
                AddVertex(m, {p.radius * cs, p.y, -p.radius * sn}, {p.nr * cs, p.ny, -p.nr * sn});
            }
        } else if (std::fabs(p.nr) < 1e-6f) {
            rowKind.push_back(1);
            AddVertex(m, {0.0f, p.y, 0.0f}, {0.0f, p.ny, 0.0f});
        } else {
            rowKind.push_back(2);
            for (int s = 0; s < d.segments; ++s) {
                // With 8 segments the first apex normal points at 22.5 degrees, midway between the
                // ring vertices at 0 and 45 that its triangle joins.
                const float a = 2.0f * kPi * (static_cast<float>(s) + 0.5f) / d.segments;
                AddVertex(m, {0.0f, p.y, 0.0f}, {p.nr * std::cos(a), p.ny, -p.nr * std::sin(a)});
            }
        }
    }
    // A shared pole gives the same index for every segment; otherwise segment s has its own.
    const auto pole = [&](size_t row, int s) {
        return static_cast<uint16_t>(rowStart[row] + (rowKind[row] == 1 ? 0 : s));
    };
    const auto at = [&](size_t row, int s) { return static_cast<uint16_t>(rowStart[row] + s); };
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < d.segments; ++s) {
            if (rowKind[r] != 0 && rowKind[r + 1] != 0) {
                continue;  // the axis itself: nothing to draw
            }
            if (rowKind[r + 1] != 0) {
                m.indices.insert(m.indices.end(), {at(r, s), at(r, next(s)), pole(r + 1, s)});
            } else if (rowKind[r] != 0) {
                // The pole is below the ring here, so the upper ring is walked backwards to keep
                // the triangle facing outward.
                m.indices.insert(m.indices.end(), {pole(r, s), at(r + 1, next(s)), at(r + 1, s)});
            } else {
                AddQuad(m, at(r, s), at(r, next(s)), at(r + 1, next(s)), at(r + 1, s));
            }
        }
    }
}

// The cap gets its own rim vertices even where a side wall ends on the same circle, because its
// normals are vertical and the wall's are not. That keeps the edge sharp.
void AddCap(MeshData& m, const Detail& d, float y, float radius, bool up) {
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    const uint16_t centre = AddVertex(m, {0, y, 0}, n);
    const auto first = static_cast<uint16_t>(m.positions.size());
    for (int s = 0; s < d.segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / d.segments;
        AddVertex(m, {radius * std::cos(a), y, -radius * std::sin(a)}, n);
    }
    for (int s = 0; s < d.segments; ++s) {
        const auto a = static_cast<uint16_t>(first + s);
        const auto b = static_cast<uint16_t>(first + (s + 1) % d.segments);
        if (up) {
            m.indices.insert(m.indices.end(), {centre, a, b});
        } else {
            // Swapping the two rim vertices turns the triangle to face down.
            m.indices.insert(m.indices.end(), {centre, b, a});
        }
    }
}

// Half sphere rings from the equator (t = 0) to the pole (t = 1), centred at `centreY`.
void AppendHemisphere(std::vector<ProfilePoint>& profile, const Detail& d, float centreY,
                      bool top) {
    const int rings = std::max(1, d.rings / 2);
    for (int i = 0; i <= rings; ++i) {
        // The lower half counts down from pole to equator, so both halves list their points bottom
        // to top as Revolve needs.
        const int k = top ? i : rings - i;
        const float phi = 0.5f * kPi * static_cast<float>(k) / rings;  // 0 at the equator
        const float nr = std::cos(phi), ny = top ? std::sin(phi) : -std::sin(phi);
        profile.push_back({0.5f * nr, centreY + 0.5f * ny, nr, ny});
    }
}

void BuildSphere(MeshData& m, const Detail& d) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= d.rings; ++i) {
        const float phi = kPi * static_cast<float>(i) / d.rings - 0.5f * kPi;
        const float nr = std::cos(phi), ny = std::sin(phi);
        profile.push_back({0.5f * nr, 0.5f * ny, nr, ny});
    }
    Revolve(m, d, profile);
}

// The lower half ends and the upper half starts with a ring of radius 0.5, at y = -0.5 and 0.5.
// Revolve joins these two rings like any others, and that band is the straight side. The whole
// capsule spans y from -1 to 1.
void BuildCapsule(MeshData& m, const Detail& d) {
    std::vector<ProfilePoint> profile;
    AppendHemisphere(profile, d, -0.5f, false);
    AppendHemisphere(profile, d, 0.5f, true);
    Revolve(m, d, profile);
}

void BuildCylinder(MeshData& m, const Detail& d) {
    // Both normals are horizontal, so the wall shades as round without leaning towards the caps.
    // The cylinder is 2 high and 1 wide.
    Revolve(m, d, {{0.5f, -1.0f, 1, 0}, {0.5f, 1.0f, 1, 0}});
    AddCap(m, d, 1.0f, 0.5f, true);
    AddCap(m, d, -1.0f, 0.5f, false);
}

void BuildCone(MeshData& m, const Detail& d) {
    // The side normal leans up by the slope: height 1, radius 0.5.
    const Vec3 n = Normalized({1.0f, 0.5f, 0.0f});
    // The apex has radius 0 but a sideways normal, so Revolve gives it one vertex per segment.
    Revolve(m, d, {{0.5f, -0.5f, n.x, n.y}, {0.0f, 0.5f, n.x, n.y}});
    AddCap(m, d, -0.5f, 0.5f, false);
}

void BuildPlane(MeshData& m, const Detail& d) {
    const Vec3 n{0, 1, 0};
    // A plane has no circle to cut, so a quarter of the segments becomes its cells per side: 16
    // segments give 4 by 4 cells, 25 vertices and 32 triangles.
    const int cells = std::max(1, d.segments / 4);
    const auto at = [cells](int i) { return static_cast<float>(i) / cells - 0.5f; };
    for (int k = 0; k <= cells; ++k) {
        for (int i = 0; i <= cells; ++i) {
            // Rows advance towards -z, so that the quads below face up.
            AddVertex(m, {at(i), 0, -at(k)}, n);
        }
    }
    for (int k = 0; k < cells; ++k) {
        for (int i = 0; i < cells; ++i) {
            const auto a = static_cast<uint16_t>(k * (cells + 1) + i);
            const auto above = static_cast<uint16_t>(a + cells + 1);
            AddQuad(m, a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(above + 1), above);
        }
    }
}

void BuildQuad(MeshData& m) {
    // The quad faces -z, so its corners start at +x and go towards -x.
    const Vec3 n{0, 0, -1};
    const uint16_t a = AddVertex(m, {0.5f, -0.5f, 0}, n);
    const uint16_t b = AddVertex(m, {-0.5f, -0.5f, 0}, n);
    const uint16_t c = AddVertex(m, {-0.5f, 0.5f, 0}, n);
    const uint16_t d = AddVertex(m, {0.5f, 0.5f, 0}, n);
    AddQuad(m, a, b, c, d);
}

}  // namespace

std::string_view MeshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return "box";
        case MeshKind::Sphere:
            return "sphere";
        case MeshKind::Capsule:
            return "capsule";
        case MeshKind::Cylinder:
            return "cylinder";
        case MeshKind::Cone:
            return "cone";
        case MeshKind::Plane:
            return "plane";
        case MeshKind::Disc:
            return "disc";
        case MeshKind::Quad:
            return "quad";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

// The distance from the mesh's origin to its farthest point, before any scaling.
float MeshBoundingRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return 0.8660254f;  // a corner of the unit cube
        case MeshKind::Capsule:
            return 1.0f;
        case MeshKind::Cylinder:
            return 1.118034f;  // a rim point, 0.5 out and 1 up
        case MeshKind::Cone:
        case MeshKind::Plane:
        case MeshKind::Quad:
            // A cone's rim point is 0.5 out and 0.5 down, and a plane's or quad's corner is 0.5
            // along two axes: sqrt(0.5) each.
            return 0.7071068f;
        case MeshKind::Sphere:
        case MeshKind::Disc:
            return 0.5f;
    }
    return 1.0f;
}

// For round kinds this is the width of the circle that the segments divide, not the full extent: a
// capsule gives 1 although it is 2 high. The flat-sided kinds fall back to the bounding diameter,
// about 1.73 for a box.
float MeshCutDiameter(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere:
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
        case MeshKind::Cone:
        case MeshKind::Disc:
            return 1.0f;
        case MeshKind::Box:
        case MeshKind::Plane:
        case MeshKind::Quad:
            break;
    }
    return 2.0f * MeshBoundingRadius(kind);
}

MeshData BuildMesh(MeshKind kind, MeshSegments cut) {
    // Segments round down to a multiple of 4, at least 4 (14 becomes 12, 3 becomes 4), so each
    // ring has vertices on the x and z axes and reaches its full width there. Two rings are the
    // least a sphere can have: with one, both rows would be poles and Revolve would draw nothing.
    const Detail d{std::max(4, cut.segments / 4 * 4), std::max(2, cut.rings)};
    MeshData m;
    switch (kind) {
        case MeshKind::Box:
            BuildBox(m);
            break;
        case MeshKind::Sphere:
            BuildSphere(m, d);
            break;
        case MeshKind::Capsule:
            BuildCapsule(m, d);
            break;
        case MeshKind::Cylinder:
            BuildCylinder(m, d);
            break;
        case MeshKind::Cone:
            BuildCone(m, d);
            break;
        case MeshKind::Plane:
            BuildPlane(m, d);
            break;
        case MeshKind::Disc:
            AddCap(m, d, 0.0f, 0.5f, true);
            break;
        case MeshKind::Quad:
            BuildQuad(m);
            break;
    }
    return m;
}

}  // namespace gw
