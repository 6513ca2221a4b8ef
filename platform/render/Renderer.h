#pragma once
// The window and drawing backend the app runs the game through. The null backend draws
// nothing and opens nothing (headless runs, tests, the bot); the GLES 3 backend opens an
// SDL2 window.

#include <memory>
#include <string>

namespace gw {

class Runtime;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Gunwake";
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // False, with `error` set, when the backend cannot start (no display, no GL context).
    virtual bool Open(const WindowOptions& options, std::string* error) = 0;
    // Polls the window's events into the input system; false once the player closed it.
    virtual bool PumpEvents() = 0;
    // Draws the current state of the runtime's objects and presents the frame.
    virtual void Render(Runtime& runtime) = 0;
    // Writes the last drawn frame as a PNG.
    virtual bool SaveScreenshot(const std::string& path, std::string* error) = 0;
    // False while the window is in the background or minimised (the game pauses then).
    virtual bool HasFocus() const { return true; }
    virtual bool IsHeadless() const = 0;
};

}  // namespace gw
