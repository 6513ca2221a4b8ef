/*
 * Satisfies the renderer interface without a window: opening succeeds at once, and the count of
 * Render calls is the only state it keeps.
 */
#pragma once
// Draws nothing: the backend of headless runs.

#include "platform/render/Renderer.h"

namespace gw {

class NullRenderer final : public Renderer {
  public:
    bool Open(const WindowOptions&, std::string*) override { return true; }
    void Render(Runtime& runtime) override;
    bool SaveScreenshot(const std::string& path, std::string* error) override;
    bool IsHeadless() const override { return true; }
    int FramesRendered() const { return frames_; }

  private:
    int frames_ = 0;
};

}  // namespace gw
