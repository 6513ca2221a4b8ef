#pragma once
// The window and drawing backend the app runs the game through. The null backend draws
// nothing and opens nothing (headless runs, tests, the bot); the GLES 3 backend draws into
// a window of platform/sdl, whose events it hands out as the app's input source.

#include <memory>
#include <string>

namespace gw {

class InputSource;
class Runtime;
struct MeshDetail;

// A phone game: the window opens portrait; any size works, and it can be resized.
struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "Gunwake";
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // False, with `error` set, when the backend cannot start (no display, no GL context).
    virtual bool Open(const WindowOptions& options, std::string* error) = 0;
    // Draws the current state of the runtime's objects and presents the frame.
    virtual void Render(Runtime& runtime) = 0;
    // Writes the last drawn frame as a PNG.
    virtual bool SaveScreenshot(const std::string& path, std::string* error) = 0;
    virtual bool IsHeadless() const = 0;
    // The window's events as input records, once opened; null for a backend with no window.
    virtual InputSource* Events() { return nullptr; }
    // The meshes' levels of detail from the game's content; call before Open. A backend
    // that draws meshes and was handed none reads the content's own file when it opens.
    virtual void SetMeshDetail(const MeshDetail& /*detail*/) {}
    // Whether SaveScreenshot must work (the default); off lets a backend draw straight into
    // the window instead of drawing offscreen and copying. Call before Open.
    virtual void KeepLastFrame(bool /*keep*/) {}
};

}  // namespace gw
