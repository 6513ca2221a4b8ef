#pragma once
// The window backend: OpenGL ES 3.0 drawing into an SdlWindow (platform/sdl), the pair
// Android and the browser give, so this file set ports unchanged. Each frame draws the runtime's
// scene (every MeshRenderer instanced, blob shadows, camera-facing world canvases) and then the
// screen canvases, into an offscreen framebuffer that is copied to the window; screenshots read
// that framebuffer, so they work with no display at all (SDL_VIDEODRIVER=offscreen). With
// keepLastFrame off the frame is drawn straight into the window instead.
//
// Usage:
//   GlesRenderer renderer;
//   std::string error;
//   if (!renderer.Open(WindowOptions{}, &error)) { print(error); }
//   InputSource& events = *renderer.Events();   // the window's, for the app's frame
//   runtime.Frame(dt); renderer.Render(runtime);
//   renderer.SaveScreenshot("shot.png", &error);

#include <memory>
#include <string>

#include "platform/render/MeshDetail.h"
#include "platform/render/Renderer.h"

namespace gw {

class SdlWindow;

struct GlesOptions {
    // Waits for the display's refresh when presenting. Off for benchmarks and for drivers
    // with no display, where it only adds latency.
    bool vsync = true;
    // Keeps the window hidden (tests, benchmarks): drawing and screenshots still work.
    bool hidden = false;
    // Draws each frame offscreen and copies it to the window, so the last one can be saved
    // at any time. Off, frames go straight into the window (a full-screen copy less, which
    // a software rasteriser pays dearly for) and SaveScreenshot refuses.
    bool keepLastFrame = true;
};

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;  // mesh instances drawn (models, shadows, particles, lines)
    int culled = 0;     // instances skipped as wholly outside the view
    int triangles = 0;  // of the instanced meshes
    int uiQuads = 0;
};

class GlesRenderer final : public Renderer {
  public:
    GlesRenderer();
    explicit GlesRenderer(GlesOptions options);
    ~GlesRenderer() override;

    bool Open(const WindowOptions& options, std::string* error) override;
    void Render(Runtime& runtime) override;
    bool SaveScreenshot(const std::string& path, std::string* error) override;
    bool IsHeadless() const override { return false; }
    InputSource* Events() override;
    void SetMeshDetail(const MeshDetail& detail) override;
    void KeepLastFrame(bool keep) override { options_.keepLastFrame = keep; }

    // Closes the window and the context (also done by the destructor).
    void Close();
    // The drawable size in pixels.
    int Width() const;
    int Height() const;
    const FrameStats& LastFrameStats() const { return stats_; }
    // "llvmpipe (LLVM 15 ...)" and so on; empty before Open.
    const std::string& GpuName() const;
    void ToggleFullscreen();

  private:
    struct State;
    std::unique_ptr<State> state_;
    GlesOptions options_;
    FrameStats stats_;
    MeshDetail detail_;
    bool detailSet_ = false;
};

}  // namespace gw
