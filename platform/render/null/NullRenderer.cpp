/*
 * Counts frames in place of drawing them and refuses every screenshot, leaving the reason in the
 * caller's string.
 */
#include "platform/render/null/NullRenderer.h"

namespace gw {

void NullRenderer::Render(Runtime&) {
    ++frames_;
}

bool NullRenderer::SaveScreenshot(const std::string& path, std::string* error) {
    if (error) {
        *error = "no picture to save for '" + path + "': headless runs draw nothing";
    }
    return false;
}

}  // namespace gw
