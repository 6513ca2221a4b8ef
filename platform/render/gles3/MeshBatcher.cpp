/*
 * Draws many copies of a few meshes with one instanced call per mesh, detail level and pass.
 * Instances wait in buckets, one for each pairing of mesh slot and pass; Upload lays the buckets
 * end to end in a single GPU buffer and Draw points the attributes at one slice after another.
 * Init comes first and needs a current context. Each frame then runs Clear, the adds, Upload and
 * the Draw calls in that order, because Draw trusts the sizes and offsets Upload saw.
 */
#include "platform/render/gles3/MeshBatcher.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/gles3/GlProgram.h"

namespace gw::gles3 {
namespace {

// Lighting and fog per vertex: the models are low-poly primitives and large planes are cut
// into a grid (see MeshDetail), so this looks the same as per pixel, and a pixel costs one
// interpolated colour, which is what software rasterisers and phones pay for most.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 vColor;
out vec2 vLocal;
void main() {
    mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Exact for translate * rotate * scale: the inverse transpose divides by scale squared.
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(scale2, vec3(1e-8))));
    float ndl = dot(n, uTowardsLight);
    // Soft: a little light wraps past the terminator; the sky brightens faces that look up.
    float diffuse = clamp(ndl * 0.8 + 0.2, 0.0, 1.0);
    vec3 sky = uAmbient * (0.85 + 0.15 * n.y);
    vec3 lit = iColor.rgb * (sky + uLightColor * diffuse);
    float dist = distance(world.xyz, uCameraPosition);
    float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    vColor = vec4(mix(mix(lit, iColor.rgb, iParams.x), uFogColor, fog), iColor.a);
    vLocal = aPosition.xz * 2.0;
    gl_Position = uViewProjection * world;
}
)";

// The vertex stage also writes vLocal; GLSL ES 3.00 lets a fragment shader leave an output it does
// not need undeclared.
const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Blob shadows: the disc darkens most in its middle and fades out to the rim.
const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vLocal;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = iColorAlpha(r);
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

}  // namespace

// Packs a transform into three rows, dropping the fourth, which the vertex shader puts back as 0,
// 0, 0, 1. The matrix must therefore be affine; a projection would lose its last row.
MeshInstance MakeInstance(const Mat4& model, Color color, float emission) {
    MeshInstance inst;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // glm indexes by column first, so this transposes: the x translation, model[3][0],
            // lands in rows[3].
            inst.rows[r * 4 + c] = model[c][r];
        }
    }
    inst.color[0] = color.r;
    inst.color[1] = color.g;
    inst.color[2] = color.b;
    inst.color[3] = color.a;
    // The shader mixes from lit to plain colour by this value: 0 is fully lit, 1 ignores the
    // light, as particles and lines do. Fog applies either way.
    inst.params[0] = emission;
    inst.params[1] = inst.params[2] = inst.params[3] = 0.0f;
    return inst;
}

// Both programs share the vertex shader and differ only in the fragment source. A uniform the
// driver has dropped gets location -1, which glUniform calls ignore.
bool MeshBatcher::MakeProgram(Program& program, const char* name, const char* fragment,
                              std::string* error) {
    program.id = BuildProgram(name, kLitVertex, fragment, error);
    if (!program.id) {
        return false;
    }
    program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
    program.cameraPosition = glGetUniformLocation(program.id, "uCameraPosition");
    program.towardsLight = glGetUniformLocation(program.id, "uTowardsLight");
    program.lightColor = glGetUniformLocation(program.id, "uLightColor");
    program.ambient = glGetUniformLocation(program.id, "uAmbient");
    program.fogColor = glGetUniformLocation(program.id, "uFogColor");
    program.fogRange = glGetUniformLocation(program.id, "uFogRange");
    return true;
}

bool MeshBatcher::Init(const MeshDetail& detail, std::string* error) {
    if (!MakeProgram(lit_, "lit mesh", kLitFragment, error)) {
        return false;
    }
    std::string shadowSource = kShadowFragment;
    // The falloff lives in one place: the instance colour's alpha is the centre darkness.
    const std::string call = "iColorAlpha(r)";
    // The shader text holds a placeholder that must match `call` exactly, or replace throws on a
    // failed find. Up to r = 0.45 the full alpha holds, at 1 it is gone; halfway, at r = 0.725, an
    // alpha of 0.4 becomes 0.2.
    shadowSource.replace(shadowSource.find(call), call.size(),
                         "vColor.a * (1.0 - smoothstep(0.45, 1.0, r))");
    if (!MakeProgram(shadow_, "blob shadow", shadowSource.c_str(), error)) {
        return false;
    }

    glGenBuffers(1, &instanceBuffer_);
    // The content must supply at least one level, since the clamp below would otherwise give -1.
    const int levels = std::min(static_cast<int>(detail.levels.size()), kMaxMeshDetailLevels);
    for (int k = 0; k < kMeshes; ++k) {
        // Past the content's levels the coarsest one is built again, so a level never
        // lacks a mesh.
        const int level = std::min(k % kMaxMeshDetailLevels, levels - 1);
        // Slots run through all levels of one kind before the next kind begins: the quotient is
        // the kind, the remainder the level.
        const MeshData data = BuildMesh(static_cast<MeshKind>(k / kMaxMeshDetailLevels),
                                        detail.levels[static_cast<size_t>(level)].cut);
        GpuMesh& mesh = meshes_[static_cast<size_t>(k)];
        std::vector<float> interleaved;
        interleaved.reserve(data.positions.size() * 6);
        for (size_t i = 0; i < data.positions.size(); ++i) {
            // Every position needs a normal at the same index. Each vertex becomes six floats,
            // with the normal 12 bytes in.
            const Vec3 p = data.positions[i], n = data.normals[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glGenBuffers(1, &mesh.indices);
        // The vertex array records this binding, so it must be made while mesh.vao is bound; Draw
        // then gets the indices by binding the array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in Draw, which limits a mesh to
        // 65,536 vertices.
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        // Their pointers are set in Draw, because they depend on the bucket.
        for (GLuint a = 2; a <= 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        // Unbound so that later element buffer bindings do not end up in this mesh's array.
        glBindVertexArray(0);
    }
    return true;
}

// Needs the context still current. GL ignores deletes of name 0, so this also works after an Init
// that stopped early, or when called twice.
void MeshBatcher::Shutdown() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
        mesh = {};
    }
    glDeleteBuffers(1, &instanceBuffer_);
    instanceBuffer_ = 0;
    glDeleteProgram(lit_.id);
    glDeleteProgram(shadow_.id);
    lit_ = {};
    shadow_ = {};
}

// Clearing a vector keeps its memory, so a steady scene stops allocating after the first frames.
void MeshBatcher::Clear() {
    for (auto& bucket : buckets_) {
        bucket.clear();
    }
}

int MeshBatcher::InstanceCount() const {
    size_t total = 0;
    for (const auto& bucket : buckets_) {
        total += bucket.size();
    }
    return static_cast<int>(total);
}

void MeshBatcher::Upload() {
    const size_t total = static_cast<size_t>(InstanceCount());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grows by half plus 256 to make regrowth rare: 1000 instances that do not fit make room for
    // 1756. It never shrinks.
    if (total > instanceCapacity_) {
        instanceCapacity_ = total + total / 2 + 256;
    }
    // Orphaning the buffer lets the driver hand out fresh memory instead of waiting for the
    // previous frame's draws to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)),
                 nullptr, GL_STREAM_DRAW);
    size_t offset = 0;
    for (size_t b = 0; b < buckets_.size(); ++b) {
        // Counted in instances, not bytes, and set for empty buckets too: sizes 3, 0 and 5 give
        // offsets 0, 3 and 3.
        offsets_[b] = offset;
        if (!buckets_[b].empty()) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(MeshInstance)),
                            static_cast<GLsizeiptr>(buckets_[b].size() * sizeof(MeshInstance)),
                            buckets_[b].data());
            offset += buckets_[b].size();
        }
    }
    // Starts the count for the coming Draw calls, each of which adds to it.
    triangles_ = 0;
}

// Uniforms belong to a program, so the lighting is sent again for whichever one the pass uses. glm
// stores columns first, as GL expects, hence no transpose.
void MeshBatcher::Bind(const Program& program, const SceneLighting& l) {
    glUseProgram(program.id);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &l.viewProjection[0][0]);
    glUniform3f(program.cameraPosition, l.cameraPosition.x, l.cameraPosition.y, l.cameraPosition.z);
    glUniform3f(program.towardsLight, l.towardsLight.x, l.towardsLight.y, l.towardsLight.z);
    glUniform3f(program.lightColor, l.lightColor.r, l.lightColor.g, l.lightColor.b);
    glUniform3f(program.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    glUniform3f(program.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
    glUniform2f(program.fogRange, l.fogStart, l.fogEnd);
}

// Draws every non-empty bucket of one pass and returns the number of GL draw calls. Blend, depth
// and culling state are left to the caller.
int MeshBatcher::Draw(Pass pass, const SceneLighting& lighting) {
    Bind(pass == Pass::Shadow ? shadow_ : lit_, lighting);
    int calls = 0;
    // glVertexAttribPointer captures the buffer bound at the time of the call. Vertex arrays do
    // not change this binding, so once before the loop is enough.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (int k = 0; k < kMeshes; ++k) {
        // The passes of one mesh slot lie next to each other, so one pass is found in strides of
        // kPasses.
        const size_t b = static_cast<size_t>(k) * kPasses + static_cast<size_t>(pass);
        const auto count = static_cast<GLsizei>(buckets_[b].size());
        if (count == 0) {
            continue;
        }
        const GpuMesh& mesh = meshes_[static_cast<size_t>(k)];
        glBindVertexArray(mesh.vao);
        // GLES 3.0 has no base instance, so the instance attributes are pointed at this
        // bucket's slice of the shared buffer.
        const size_t base = offsets_[b] * sizeof(MeshInstance);
        constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
        for (GLuint a = 0; a < 3; ++a) {
            // The three rows fill attributes 2 to 4, 16 bytes apart; in a bucket with offset 3,
            // the last row starts 32 bytes into the fourth instance.
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
        }
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(MeshInstance, params)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
        // Three indices make a triangle, so 36 indices drawn for 10 instances add 120.
        triangles_ += mesh.indexCount / 3 * count;
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace gw::gles3
