/*
 * Draws one runtime's scene and UI per frame through OpenGL ES 3 and can write the last frame to a
 * PNG. Open brings up the window, checks the context and builds the GPU resources; Render then
 * sorts visible meshes, shadows, particles and lines into the batcher, uploads them once and draws
 * them pass by pass, opaque first, with the canvases on top. DetailView decides for each instance
 * whether it is in sight and how finely it is cut. Window and GL objects live in State, whose
 * glReady flag tells Render, SaveScreenshot and Close whether there is a context to work with.
 */
#include "platform/render/gles3/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/LineRenderer.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/content/Content.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/ViewFrustum.h"
#include "platform/render/gles3/EffectCollector.h"
#include "platform/render/gles3/MeshBatcher.h"
#include "platform/render/gles3/Screenshot.h"
#include "platform/render/gles3/UiRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlWindow.h"

namespace gw {
namespace {

// Shipped with the content (the build copies them there).
constexpr const char* kFontRegular = "fonts/DejaVuSans.ttf";
constexpr const char* kFontBold = "fonts/DejaVuSans-Bold.ttf";

// What a frame needs to skip and pick levels: the view's planes and how much of the
// screen's height one world unit covers at unit distance.
struct DetailView {
    // A reference to the renderer's own detail, so a view must not outlive the Render call that
    // builds it.
    const MeshDetail& detail;
    ViewFrustum frustum;
    Vec3 eye;
    float inverseTanHalf;
    float screenPixels;  // the view's height in pixels

    // The level for an instance of `kind` with `model`, or -1 when it is out of sight.
    int Level(MeshKind kind, const Mat4& model) const {
        const float scale2 = std::max({glm::dot(Vec3(model[0]), Vec3(model[0])),
                                       glm::dot(Vec3(model[1]), Vec3(model[1])),
                                       glm::dot(Vec3(model[2]), Vec3(model[2]))});
        // The largest axis scale is used, so the sphere still encloses a mesh stretched along one
        // axis: scales 1, 3 and 1 give three times the unscaled radius.
        const float radius = MeshBoundingRadius(kind) * std::sqrt(scale2);
        const Vec3 centre(model[3]);
        if (!frustum.SphereVisible(centre, radius)) {
            return -1;
        }
        // A plane's level follows its size, not its distance: its grid is there to carry light and
        // fog computed per vertex, which a large plane needs however far off its centre lies.
        if (kind == MeshKind::Plane) {
            return detail.PickPlane(2.0f * radius);
        }
        // The floor avoids a division by zero when the eye sits exactly on the centre.
        const float distance = std::max(Length(centre - eye), 1e-3f);
        // The cut's diameter over the view's height at that distance (2 d tan(fov/2)).
        const float size = MeshCutDiameter(kind) * std::sqrt(scale2);
        // The first argument is the share of the view's height that the cut covers. With a 60
        // degree view (inverseTanHalf about 1.73), a diameter of 2 at distance 10 gives 0.5 * 2 *
        // 1.73 / 10, about 0.17, or some 125 of 720 pixels.
        return detail.Pick(0.5f * size * inverseTanHalf / distance, screenPixels);
    }
};

// Particles are camera-facing discs and line segments camera-facing quads, drawn unlit
// through the same instanced batches as the models.
void AddEffects(gles3::EffectCollector& effects, const Runtime& runtime, const Camera& camera,
                const DetailView& view, gles3::MeshBatcher& batch, FrameStats& stats) {
    effects.Collect(runtime);
    // One basis serves all particles: the discs lie parallel to the view plane and do not each
    // turn towards the eye.
    const Quat facing = camera.transform().Rotation();
    const Vec3 right = facing * vec3::right, up = facing * vec3::up;
    const Vec3 toCamera = -(facing * vec3::forward);
    const Vec3 eye = camera.transform().Position();
    for (const ParticleSystem* system : effects.Particles()) {
        for (const Particle& p : system->Particles()) {
            Mat4 model(1.0f);
            // The disc lies in x-z facing +y: x to the camera's right, z up, y towards it.
            model[0] = Vec4(right * p.size, 0.0f);
            // Left at unit length, since a flat disc has no thickness to scale; p.size stretches
            // only the other two columns.
            model[1] = Vec4(toCamera, 0.0f);
            model[2] = Vec4(up * p.size, 0.0f);
            model[3] = Vec4(p.position, 1.0f);
            const int level = view.Level(MeshKind::Disc, model);
            if (level < 0) {
                ++stats.culled;
                continue;
            }
            batch.Add(MeshKind::Disc, gles3::Pass::Blended,
                      gles3::MakeInstance(model, p.color, 1.0f), level);
        }
    }
    for (const LineRenderer* line : effects.Lines()) {
        const int count = line->PositionCount();
        // With fewer than two points the loop does not run, which also keeps count - 1 below from
        // being a zero divisor.
        for (int i = 0; i + 1 < count; ++i) {
            const Vec3 a = line->WorldPoint(i), b = line->WorldPoint(i + 1);
            const Vec3 along = b - a;
            const float length = Length(along);
            // Coinciding points have no direction, and dividing by their length would fill the
            // matrix with unusable values.
            if (length <= 1e-5f) {
                continue;
            }
            // The segment's middle as a fraction of the whole line, counted by points and not by
            // distance: three points give t = 0.25 and 0.75. Width and colour are therefore
            // constant within a segment and step from one to the next.
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count - 1);
            const float width = Lerp(line->startWidth, line->endWidth, t);
            const Vec3 mid = (a + b) * 0.5f;
            // The ribbon turns about its own axis to face the eye.
            Vec3 side = Cross(along / length, Normalized(eye - mid));
            // The cross product vanishes when the segment points straight at the eye; the camera's
            // right then stands in as the width direction.
            if (Length(side) < 1e-4f) {
                side = right;
            }
            side = Normalized(side);
            Mat4 model(1.0f);
            // The x column keeps the segment's full length, y carries the width and z is a unit
            // normal, so the quad needs no separate rotation or scale.
            model[0] = Vec4(along, 0.0f);
            model[1] = Vec4(side * width, 0.0f);
            model[2] = Vec4(Cross(along / length, side), 0.0f);
            model[3] = Vec4(mid, 1.0f);
            // Only visibility is taken from Level here; no detail level is handed on for quads.
            if (view.Level(MeshKind::Quad, model) < 0) {
                ++stats.culled;
                continue;
            }
            const Color color = LerpColor(line->startColor, line->endColor, t);
            batch.Add(MeshKind::Quad, gles3::Pass::Blended,
                      gles3::MakeInstance(model, color, 1.0f));
        }
    }
}

}  // namespace

// Allocated by the constructor and kept until the renderer is destroyed, across any number of Open
// and Close calls. The GL names in it mean something only while glReady is set.
struct GlesRenderer::State {
    SdlWindow window;
    std::string gpu;
    // The frame is drawn here and copied to the window, so the last frame can always be
    // read back, whatever the window system did with its own buffers after presenting.
    GLuint framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
    int frameWidth = 0, frameHeight = 0;
    gles3::MeshBatcher meshes;
    gles3::UiRenderer ui;
    gles3::EffectCollector effects;
    // Set once the context has passed the version check; it also tells Close that GL objects may
    // exist and must be deleted.
    bool glReady = false;

    // Makes the offscreen target match the given size. The names are generated once per context
    // and only their storage is replaced on a resize, so calling this every frame costs nothing
    // while the size holds. Both sizes must be at least 1.
    void ResizeFramebuffer(int width, int height) {
        if (width == frameWidth && height == frameHeight && framebuffer) {
            return;
        }
        if (!framebuffer) {
            glGenFramebuffers(1, &framebuffer);
            glGenRenderbuffers(1, &colorBuffer);
            glGenRenderbuffers(1, &depthBuffer);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        // GL_RGBA8 can be read back as GL_RGBA bytes, which is what SaveScreenshot asks for.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthBuffer);
        frameWidth = width;
        frameHeight = height;
    }
};

GlesRenderer::GlesRenderer() : GlesRenderer(GlesOptions{}) {}
GlesRenderer::GlesRenderer(GlesOptions options)
    : state_(std::make_unique<State>()), options_(options) {}
GlesRenderer::~GlesRenderer() {
    Close();
}

// Closes whatever was open before, so it can be called again. Once the window is up, each failure
// goes through Close, which leaves the renderer shut and ready for another try.
bool GlesRenderer::Open(const WindowOptions& options, std::string* error) {
    // `error` may be null, while the helpers below get a string to write to in either case.
    std::string scratch;
    std::string& err = error ? *error : scratch;
    Close();
    State& s = *state_;
    if (!s.window.Open(
            options,
            SdlWindowOptions{options_.vsync, options_.hidden, options_.keepLastFrame ? 0 : 24},
            &err)) {
        return false;
    }
    // glGetString gives null when no context is current, hence the checks before either string is
    // used.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    s.gpu = gpu ? gpu : "unknown";
    // Compares the 11 characters of the prefix, so 3.0, 3.1 and 3.2 pass while "OpenGL ES 2.0"
    // does not. glReady is still false here, so Close skips the GL deletes.
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        err = std::string("the GL context is not OpenGL ES 3: ") + (version ? version : "none");
        Close();
        return false;
    }
    // Set before the Init calls so that Close also frees what a half-finished Init has created.
    s.glReady = true;
    // Levels given through SetMeshDetail win over the file. The flag survives Close, so a second
    // Open does not read the file again.
    if (!detailSet_) {
        // Tests and tools that open a window of their own get the game's levels too.
        if (!LoadMeshDetail(ContentFolder() + "/render.json", detail_, err)) {
            Close();
            return false;
        }
        detailSet_ = true;
    }
    if (!s.meshes.Init(detail_, &err) ||
        !s.ui.Init({ResourcePath(kFontRegular), ResourcePath(kFontBold)}, &err)) {
        Close();
        return false;
    }
    Log::Info("window: " + s.window.DriverName() + ", " + version + ", " + s.gpu);
    return true;
}

// Can be called repeatedly and before any Open. GL objects go first because deleting them needs
// the context, which the window takes with it.
void GlesRenderer::Close() {
    State& s = *state_;
    if (s.glReady) {
        s.meshes.Shutdown();
        s.ui.Shutdown();
        glDeleteFramebuffers(1, &s.framebuffer);
        glDeleteRenderbuffers(1, &s.colorBuffer);
        glDeleteRenderbuffers(1, &s.depthBuffer);
        // Zeroed names and sizes make ResizeFramebuffer generate new objects in the next context
        // instead of binding names from the old one.
        s.framebuffer = s.colorBuffer = s.depthBuffer = 0;
        s.frameWidth = s.frameHeight = 0;
        s.glReady = false;
    }
    s.window.Close();
}

int GlesRenderer::Width() const {
    return state_->window.Width();
}

int GlesRenderer::Height() const {
    return state_->window.Height();
}

const std::string& GlesRenderer::GpuName() const {
    return state_->gpu;
}

// Points into State, so the renderer keeps ownership; null while the window is closed.
InputSource* GlesRenderer::Events() {
    return state_->window.IsOpen() ? &state_->window : nullptr;
}

// Meant to come before Open, which builds the meshes from these levels. Render picks by the
// current detail, so a later call changes the choice of level but not the geometry already built.
void GlesRenderer::SetMeshDetail(const MeshDetail& detail) {
    detail_ = detail;
    detailSet_ = true;
}

void GlesRenderer::ToggleFullscreen() {
    state_->window.ToggleFullscreen();
}

void GlesRenderer::Render(Runtime& runtime) {
    State& s = *state_;
    // Reset before the early return, so a closed renderer reports zeros and not the previous
    // frame's numbers.
    stats_ = {};
    if (!s.glReady) {
        return;
    }
    // A minimised window can report 0; at least 1 keeps the aspect ratio finite and the
    // framebuffer storage valid.
    const int width = std::max(1, Width()), height = std::max(1, Height());
    if (options_.keepLastFrame) {
        s.ResizeFramebuffer(width, height);
    }
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    // Models that pose only when drawn take this frame's pose now, before anything reads
    // their parts' matrices.
    Animator::ApplyPendingPoses();

    const Camera* camera = RenderScene::MainCamera(runtime);
    const DirectionalLight* light = RenderScene::MainLight(runtime);

    glBindFramebuffer(GL_FRAMEBUFFER, options_.keepLastFrame ? s.framebuffer : 0);
    glViewport(0, 0, width, height);
    // Without a camera the frame is cleared to black and the scene is skipped, but canvases are
    // still drawn and the window still presents.
    const Color clear = camera ? camera->clearColor : Color::Black();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear obeys the depth mask: with writes off, the old depth values would survive and hide
    // the new frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        gles3::SceneLighting lighting;
        lighting.viewProjection = camera->ViewProjection(screen.x / screen.y);
        lighting.cameraPosition = camera->transform().Position();
        if (light) {
            // The light's direction is the way its rays travel; the shader's dot product wants the
            // way back to the light.
            lighting.towardsLight = -Normalized(light->direction);
            // Intensity is folded into the colour because the shader has no uniform for it.
            const float k = light->intensity;
            lighting.lightColor = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
            lighting.ambient = light->ambient;
            lighting.fogColor = light->fogColor;
            // With fog off, the range that SceneLighting starts with stays in place.
            if (light->fog) {
                lighting.fogStart = light->fogStart;
                lighting.fogEnd = light->fogEnd;
            }
        }

        gles3::MeshBatcher& batch = s.meshes;
        batch.Clear();
        const DetailView view{
            detail_, ViewFrustum(lighting.viewProjection), lighting.cameraPosition,
            1.0f / std::tan(0.5f * camera->VerticalFieldOfView(screen.x / screen.y) * kDegToRad),
            screen.y};
        for (const MeshRenderer* mesh : RenderScene::MeshRenderers()) {
            // RenderScene's lists are not limited to one runtime, so objects of others are
            // filtered out here and in the shadow loop.
            if (!mesh->IsDrawn() || &mesh->gameObject().runtime() != &runtime) {
                continue;
            }
            const Material& material = *mesh->material();
            const Color color = material.GetColor();
            // Opaque instances write depth and do not blend, blended ones do the reverse. An alpha
            // of 0.9995 still counts as opaque, 0.99 does not.
            const gles3::Pass pass = color.a < 0.999f ? gles3::Pass::Blended : gles3::Pass::Opaque;
            const Mat4 model = mesh->transform().LocalToWorld();
            const int level = view.Level(mesh->Kind(), model);
            if (level < 0) {
                ++stats_.culled;
                continue;
            }
            batch.Add(mesh->Kind(), pass, gles3::MakeInstance(model, color, material.Emission()),
                      level);
        }
        for (const BlobShadow* shadow : RenderScene::BlobShadows()) {
            if (!shadow->IsActiveAndEnabled() || &shadow->gameObject().runtime() != &runtime) {
                continue;
            }
            const Vec3 p = shadow->transform().Position();
            const Vec3 scale = shadow->transform().LossyScale();
            // Twice the radius times the mean of the x and z scales, which keeps the blob round:
            // radius 0.5 with scales 2 and 4 gives 3.
            const float diameter = 2.0f * shadow->radius * 0.5f * (scale.x + scale.z);
            // Height comes from the floor and not from the object, so the blob stays down when the
            // object rises. The 0.01 lifts it clear of the floor's own depth.
            Mat4 model = glm::translate(Mat4(1.0f), {p.x, shadow->floorHeight + 0.01f, p.z});
            model = glm::scale(model, {diameter, 1.0f, diameter});
            // A square of two triangles: the shadow's falloff reaches nothing at the disc's
            // rim, so the corners draw nothing and the blob stays round, for a fraction of a
            // cut disc's vertices.
            const int level = view.Level(MeshKind::Plane, model);
            if (level < 0) {
                ++stats_.culled;
                continue;
            }
            batch.Add(MeshKind::Plane, gles3::Pass::Shadow,
                      gles3::MakeInstance(model, {0, 0, 0, shadow->opacity}, 0.0f), level);
        }
        AddEffects(s.effects, runtime, *camera, view, batch, stats_);
        // Has to follow the last Add and precede the first Draw, since Draw reads the bucket
        // offsets worked out here.
        batch.Upload();

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The view keeps the game's handedness (+x right when looking along +z), which
        // mirrors the counter-clockwise winding of the meshes on screen.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        stats_.drawCalls += batch.Draw(gles3::Pass::Opaque, lighting);

        glEnable(GL_BLEND);
        // Colour blends by source alpha, but alpha uses GL_ONE so that an opaque target stays
        // opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1. With GL_SRC_ALPHA it would drop to 0.75 and
        // show up in screenshots.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Shadows and translucent instances are still tested against the opaque depth, but do not
        // write their own and so cannot cut holes in one another.
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls shadows slightly towards the viewer in depth, which helps them win against the
        // floor at distances where the 0.01 lift is lost in rounding.
        glPolygonOffset(-1.0f, -1.0f);
        stats_.drawCalls += batch.Draw(gles3::Pass::Shadow, lighting);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Sprites and ribbons are flat: seen from behind they must still show.
        glDisable(GL_CULL_FACE);
        stats_.drawCalls += batch.Draw(gles3::Pass::Blended, lighting);
        // Adds to what is there instead of covering it, so the order of these instances does not
        // matter.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        stats_.drawCalls += batch.Draw(gles3::Pass::Additive, lighting);
        // Read after all four passes because Draw adds up the triangles as it goes.
        stats_.instances = batch.InstanceCount();
        stats_.triangles = batch.TriangleCount();
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
    }

    glEnable(GL_BLEND);
    // Set again because the additive pass changed it, and a frame without a camera never set it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    s.ui.BeginFrame();
    // World canvases come first so that screen canvases cover them.
    stats_.drawCalls += s.ui.DrawWorldCanvases(runtime, camera, screen);
    stats_.drawCalls += s.ui.DrawScreenCanvases(runtime, screen);
    stats_.uiQuads = s.ui.QuadCount();
    glDisable(GL_BLEND);

    // Source and target rectangles are equal, so pixels are copied one to one. This has to happen
    // before Present, which shows the window's own buffer.
    if (options_.keepLastFrame) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    s.window.Present();
}

// Reads back the frame Render last drew offscreen and draws nothing itself. Both refusals leave
// the disk untouched, and `error` may be null.
bool GlesRenderer::SaveScreenshot(const std::string& path, std::string* error) {
    State& s = *state_;
    if (!options_.keepLastFrame) {
        if (error) {
            *error = "no frame to save for '" + path +
                     "': frames go straight to the window (the renderer keeps no last frame)";
        }
        return false;
    }
    if (!s.glReady || !s.framebuffer) {
        if (error) {
            *error = "no frame to save for '" + path + "': nothing was drawn yet";
        }
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.framebuffer);
    // Sized by the stored frame, not the window, which may have been resized since. The cast comes
    // first so the product is computed in size_t.
    std::vector<uint8_t> rgba(static_cast<size_t>(s.frameWidth) * s.frameHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL returns the bottom row first, and WritePng receives the pixels in that order.
    glReadPixels(0, 0, s.frameWidth, s.frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return gles3::WritePng(path, s.frameWidth, s.frameHeight, rgba, error);
}

}  // namespace gw
