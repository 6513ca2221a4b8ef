#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/gles3/GlesRenderer.h"

namespace gw {

// The window backend of desktop builds: SDL2 with OpenGL ES 3.0.
std::unique_ptr<Renderer> MakeWindowRenderer() {
    return std::make_unique<GlesRenderer>();
}

}  // namespace gw
