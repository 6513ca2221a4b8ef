#pragma once
// Draws the 3-D scene instanced: one vertex/index buffer per procedural mesh kind and level
// of detail, one shared instance buffer (a 3x4 model matrix, a colour and an emission per instance)
// refilled each frame. Instances are bucketed by mesh kind and by opaque / blended, so a
// frame costs one draw call per bucket that has anything in it. The bucket vectors keep
// their capacity, so a warm frame allocates nothing.

#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDetail.h"

namespace gw::gles3 {

struct MeshInstance {
    float rows[12];  // model matrix, rows 0..2 of an affine transform
    float color[4];
    float params[4];  // x: emission (0 lit .. 1 unlit)
};

struct SceneLighting {
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 towardsLight{0.0f, 1.0f, 0.0f};
    Color lightColor = Color::White();
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
    Color fogColor = Color::White();
    float fogStart = 1e6f;
    float fogEnd = 2e6f;
};

MeshInstance MakeInstance(const Mat4& model, Color color, float emission);

enum class Pass { Opaque, Blended, Shadow, Additive };

class MeshBatcher {
  public:
    // Builds every kind at each of `detail`'s levels.
    bool Init(const MeshDetail& detail, std::string* error);
    void Shutdown();

    void Clear();
    // `level` is the level of detail (0 the finest); boxes and quads have only one.
    void Add(MeshKind kind, Pass pass, const MeshInstance& instance, int level = 0) {
        if (kind == MeshKind::Box || kind == MeshKind::Quad) {
            level = 0;
        }
        buckets_[BucketIndex(kind, pass, level)].push_back(instance);
    }
    // Uploads every bucket once; call after the last Add of the frame.
    void Upload();
    // Draws the buckets of `pass`; returns the draw calls made.
    int Draw(Pass pass, const SceneLighting& lighting);

    int InstanceCount() const;
    int TriangleCount() const { return triangles_; }

  private:
    static constexpr int kPasses = 4;
    static constexpr int kMeshes = kMeshKindCount * kMaxMeshDetailLevels;
    static constexpr int kBuckets = kMeshes * kPasses;
    static size_t MeshIndex(MeshKind kind, int detail) {
        return static_cast<size_t>(kind) * kMaxMeshDetailLevels + static_cast<size_t>(detail);
    }
    static size_t BucketIndex(MeshKind kind, Pass pass, int detail) {
        return MeshIndex(kind, detail) * kPasses + static_cast<size_t>(pass);
    }
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;  // none past the content's levels
        GLsizei indexCount = 0;
    };
    struct Program {
        GLuint id = 0;
        GLint viewProjection = -1, cameraPosition = -1, towardsLight = -1, lightColor = -1,
              ambient = -1, fogColor = -1, fogRange = -1;
    };
    bool MakeProgram(Program& program, const char* name, const char* fragment, std::string* error);
    void Bind(const Program& program, const SceneLighting& lighting);

    std::array<GpuMesh, kMeshes> meshes_{};
    std::array<std::vector<MeshInstance>, kBuckets> buckets_;
    std::array<size_t, kBuckets> offsets_{};
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    Program lit_, shadow_;
    int triangles_ = 0;
};

}  // namespace gw::gles3
