#include <memory>

#include "platform/render/Renderer.h"

namespace gw {

// Builds without the GLES 3 backend have no window to open.
std::unique_ptr<Renderer> MakeWindowRenderer() {
    return nullptr;
}

}  // namespace gw
