#pragma once
// The desktop and Android window: SDL2 with an OpenGL ES 3.0 context current on it, and
// the window's events turned into the frame's input record. It never waits for an event,
// so the same frame works under a browser's main loop; F11 toggles fullscreen here, as a
// window matter, before the game sees any key.
//
// Usage:
//   SdlWindow window;
//   if (!window.Open(WindowOptions{540, 960}, SdlWindowOptions{}, &error)) { print(error); }
//   InputRecord record;
//   window.Pump(record);        // between frames
//   ... draw with GL ...
//   window.Present();

#include <memory>
#include <string>

#include "platform/input/InputRecord.h"
#include "platform/render/Renderer.h"

namespace gw {

struct SdlWindowOptions {
    // Waits for the display's refresh when presenting. Off for benchmarks and for drivers
    // with no display, where it only adds latency.
    bool vsync = true;
    // Keeps the window hidden (tests, benchmarks): drawing and screenshots still work.
    bool hidden = false;
    // Bits of the window's own depth buffer: 0 when the renderer keeps depth offscreen.
    int depthBits = 0;
};

class SdlWindow final : public InputSource {
  public:
    SdlWindow();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window with an OpenGL ES 3.0 context made current; false, with one line in
    // `error`, when there is no display or no such context.
    bool Open(const WindowOptions& options, const SdlWindowOptions& sdlOptions, std::string* error);
    void Close();
    bool IsOpen() const;

    void Pump(InputRecord& record) override;
    // Shows the frame drawn into the default framebuffer.
    void Present();
    void ToggleFullscreen();

    // The drawable size in pixels (more than the window's points on high-DPI screens).
    int Width() const;
    int Height() const;
    // "x11", "offscreen" ...; empty before Open.
    const std::string& DriverName() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace gw
