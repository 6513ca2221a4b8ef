#pragma once
// Writes frames read back from GL as PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace gw::gles3 {

// `rgba` is bottom row first, as glReadPixels gives it; the file is top row first, RGB.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);

}  // namespace gw::gles3
