#pragma once
// Glyphs of a TrueType font baked once into a single-channel texture with stb_truetype:
// printable ASCII, Latin-1 and a handful of symbols the game uses as icons. Text is drawn
// by scaling the baked glyphs, with mipmaps so small labels stay smooth.

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gw::gles3 {

struct Glyph {
    uint32_t codepoint = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen, baked pixels, y down
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;  // baked pixels
};

class FontAtlas {
  public:
    // The baked pixel height of one line (ascent to descent).
    static constexpr float kBakeSize = 48.0f;

    // Bakes the fonts in `paths` (a face per path) into one texture; false with `error`
    // naming the missing or unreadable file.
    bool Load(const std::vector<std::string>& paths, std::string* error);
    void Shutdown();

    GLuint Texture() const { return texture_; }
    int FaceCount() const { return static_cast<int>(faces_.size()); }
    // The glyph of `codepoint` in `face`, falling back to '?' for one the font lacks.
    const Glyph& Find(int face, uint32_t codepoint) const;
    float Ascent(int face) const { return faces_[static_cast<size_t>(face)].ascent; }
    float Descent(int face) const { return faces_[static_cast<size_t>(face)].descent; }

  private:
    struct Face {
        std::vector<Glyph> glyphs;  // sorted by codepoint
        float ascent = 0, descent = 0;
    };
    std::vector<Face> faces_;
    GLuint texture_ = 0;
};

// Reads one UTF-8 code point at `i` and moves past it; broken bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& text, size_t end, size_t& i);

}  // namespace gw::gles3
