/*
 * Bakes the glyphs of several fonts into one single-channel texture and looks them up by code
 * point. Load packs each font into a shared bitmap, records a sorted glyph table for it, and
 * uploads the bitmap once every font has fitted. NextCodepoint turns UTF-8 into code points of the
 * kind Find takes, and Find's binary search relies on the order Load sorted. Load and Shutdown
 * call GL, so they need a current context.
 */
#include "platform/render/gles3/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace gw::gles3 {
namespace {

constexpr int kAtlasSize = 1024;

// Symbols kept for icons drawn from glyphs (hearts, stars, arrows, pause bars ...).
constexpr uint32_t kSymbols[] = {
    0x2022, 0x2026, 0x2190, 0x2191, 0x2192, 0x2193, 0x25A0, 0x25B2, 0x25B6, 0x25BC, 0x25C0, 0x25CF,
    0x2605, 0x2606, 0x2665, 0x2666, 0x2663, 0x2660, 0x26A1, 0x2713, 0x2715, 0x271A, 0x2716, 0x2764,
    0x2699, 0x2694, 0x221E, 0x00D7,
    // Ability icons: shapes, tools, weather, stars, arrows.
    0x222A, 0x2295, 0x2297, 0x2299, 0x25C8, 0x25CE, 0x2600, 0x2604, 0x2620, 0x2622, 0x2638, 0x263C,
    0x265B, 0x265C, 0x2668, 0x2692, 0x2693, 0x269B, 0x2702, 0x2708, 0x2720, 0x2726, 0x272A, 0x2731,
    0x2734, 0x2737, 0x2739, 0x2740, 0x2742, 0x2744, 0x274B, 0x2756, 0x2794, 0x27A4, 0x27B6, 0x27BD,
    0x27F2, 0x27F3, 0x283F};

}  // namespace

// Decodes one UTF-8 sequence at `i` and moves `i` past it; `i` must be below `end`, and `end`
// within the text. The lead byte gives the length and the top bits, and each further byte adds
// six: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9. Malformed input yields 0xFFFD and still
// advances `i`, so a loop over the text ends.
uint32_t NextCodepoint(const std::string& text, size_t end, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        // A stray continuation byte or an invalid lead byte is skipped alone.
        ++i;
        return 0xFFFD;
    }
    // The sequence is cut off by `end`, so the rest is consumed as one bad character.
    if (i + static_cast<size_t>(extra) >= end) {
        i = end;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + static_cast<size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            // Stops on the offending byte rather than after it, as it may start the next
            // character.
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Faces are stored in the order of `paths`, so a path's index is the face number Find takes. One
// font that fails fails the whole load, before any texture is created. `error` must point to a
// string.
bool FontAtlas::Load(const std::vector<std::string>& paths, std::string* error) {
    std::vector<unsigned char> pixels(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    // A stride of 0 means tightly packed rows. The one pixel of padding keeps linear filtering at
    // full size from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        *error = "could not start packing the font atlas";
        return false;
    }
    faces_.clear();
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            stbtt_PackEnd(&pack);
            *error =
                "font '" + path +
                "' is missing (the build copies it into content/fonts from the fonts-dejavu-core "
                "package: bash scripts/setup.sh, then build again)";
            return false;
        }
        std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        // stb_truetype keeps a pointer into `ttf` instead of copying it, so the buffer must
        // outlive `info`.
        stbtt_fontinfo info;
        if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
            stbtt_PackEnd(&pack);
            *error = "font '" + path + "' is not a TrueType font stb_truetype can read";
            return false;
        }
        std::vector<int> codepoints;
        for (int c = 32; c < 127; ++c) {
            codepoints.push_back(c);
        }
        for (int c = 0xA0; c <= 0xFF; ++c) {
            codepoints.push_back(c);
        }
        for (uint32_t c : kSymbols) {
            // Symbols the font lacks are left out, so they take no atlas space and Find falls back
            // for them.
            if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) {
                codepoints.push_back(static_cast<int>(c));
            }
        }
        // NextCodepoint returns this for malformed text, so each face gets an entry for it.
        codepoints.push_back(0xFFFD);
        // Find needs ascending order. Duplicates do occur: 0x00D7 is in kSymbols and also in the
        // 0xA0 to 0xFF range.
        std::sort(codepoints.begin(), codepoints.end());
        codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());
        std::vector<stbtt_packedchar> packed(codepoints.size());
        stbtt_pack_range range{};
        range.font_size = kBakeSize;
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = packed.data();
        if (!stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1)) {
            stbtt_PackEnd(&pack);
            *error = "font atlas is too small for '" + path + "'";
            return false;
        }
        Face face;
        const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        face.ascent = static_cast<float>(ascent) * scale;
        // The font gives descent as a negative number below the baseline; it is stored as a
        // positive distance.
        face.descent = static_cast<float>(-descent) * scale;
        for (size_t k = 0; k < codepoints.size(); ++k) {
            const stbtt_packedchar& p = packed[k];
            Glyph g;
            // `packed` runs parallel to `codepoints`, so the glyph table comes out sorted too.
            g.codepoint = static_cast<uint32_t>(codepoints[k]);
            g.x0 = p.xoff;
            g.y0 = p.yoff;
            g.x1 = p.xoff2;
            g.y1 = p.yoff2;
            // Atlas pixels become texture coordinates from 0 to 1: pixel 512 of 1024 is 0.5.
            g.u0 = static_cast<float>(p.x0) / kAtlasSize;
            g.v0 = static_cast<float>(p.y0) / kAtlasSize;
            g.u1 = static_cast<float>(p.x1) / kAtlasSize;
            g.v1 = static_cast<float>(p.y1) / kAtlasSize;
            g.advance = p.xadvance;
            face.glyphs.push_back(g);
        }
        faces_.push_back(std::move(face));
    }
    stbtt_PackEnd(&pack);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows hold one byte per pixel. GL's default alignment of 4 suits a width of 1024, but not one
    // that is no multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    // The minifying filter below samples mipmaps, so the levels must exist for the texture to be
    // complete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// With the name reset to 0, a second call is harmless, as GL ignores deleting texture 0. Glyph
// references from Find are invalid after this.
void FontAtlas::Shutdown() {
    glDeleteTextures(1, &texture_);
    texture_ = 0;
    faces_.clear();
}

// `face` must be the index of a loaded face. An unknown code point is looked up again as '?',
// which Load packs into each face, and the check against '?' limits this to one extra step. The
// reference points into the face's table, so it must not be kept across another Load.
const Glyph& FontAtlas::Find(int face, uint32_t codepoint) const {
    const auto& glyphs = faces_[static_cast<size_t>(face)].glyphs;
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                               [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    if (it != glyphs.end() && it->codepoint == codepoint) {
        return *it;
    }
    if (codepoint != '?') {
        return Find(face, '?');
    }
    return glyphs.front();
}

}  // namespace gw::gles3
