#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/gles3/GlesRenderer.h"

namespace gw {

// The window backend of desktop builds: OpenGL ES 3.0 in an SDL2 window.
std::unique_ptr<Renderer> MakeWindowRenderer() {
    return std::make_unique<GlesRenderer>();
}

}  // namespace gw
