/*
 * Flips a bottom-up RGBA frame into a top-down RGB copy, dropping alpha, and hands that copy to
 * stb_image_write.
 */
#include "platform/render/gles3/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace gw::gles3 {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    // The loops read width * height * 4 bytes, so `rgba` must hold at least that many.
    const auto w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    std::vector<uint8_t> rgb(w * h * 3);
    for (size_t y = 0; y < h; ++y) {
        // With h = 3, output row 0 comes from source row 2.
        const uint8_t* src = rgba.data() + (h - 1 - y) * w * 4;
        uint8_t* dst = rgb.data() + y * w * 3;
        for (size_t x = 0; x < w; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        if (error) {
            *error = "cannot write the screenshot '" + path + "' (is the folder there?)";
        }
        return false;
    }
    return true;
}

}  // namespace gw::gles3
