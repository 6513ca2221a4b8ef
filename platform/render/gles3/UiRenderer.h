#pragma once
// Draws the UI canvases: screen canvases over the scene in pixels, world canvases as flat
// cards in the scene turned to face the camera (damage numbers, boss bars). Every
// rectangle, rounded shape and glyph becomes a quad in one vertex stream; each canvas is a
// range of it drawn with its own matrix, in runs of glyphs and of shapes (a program each),
// so a full HUD costs a few draw calls per canvas.

#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/gles3/FontAtlas.h"
#include "platform/ui/CanvasLayout.h"

namespace gw {
class Camera;
class Runtime;
}  // namespace gw

namespace gw::gles3 {

class UiRenderer {
  public:
    bool Init(const std::vector<std::string>& fontPaths, std::string* error);
    void Shutdown();

    // Lays out and draws every active canvas of `runtime` whose space matches; returns the
    // draw calls made. `camera` may be null (world canvases are then skipped).
    int DrawWorldCanvases(const Runtime& runtime, const Camera* camera, Vec2 screenSize);
    int DrawScreenCanvases(const Runtime& runtime, Vec2 screenSize);

    void BeginFrame() { quads_ = 0; }
    int QuadCount() const { return quads_; }

    // Building blocks, public for tests and the benchmark's HUD.
    void AddShape(const Rect& r, Color color, float radius);
    void AddText(const Label& label, const Rect& rect, float unitsToPixels);

  private:
    struct Vertex {
        float x, y, u, v;
        uint8_t color[4];
        float lx, ly, hx, hy, radius, mode;
    };
    struct Segment {
        size_t first, count;
        Mat4 matrix;
    };
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 Color color, float mode, const Rect& shapeRect, float radius);
    void AddGlyphIcon(uint32_t codepoint, const Rect& r, Color color);
    void AddImage(const Image& image, const Rect& rect);
    void AddCanvas(const CanvasLayout& layout);
    void BeginSegment(const Mat4& matrix);
    // Moves the current segment's card (vertices from `first` on) clear of the HUD's
    // keep-outs and inside the screen, or drops it when it fits nowhere.
    void KeepOnScreen(size_t first, Vec2 screenSize);
    int Flush();
    int FaceFor(const Label& label) const;

    FontAtlas font_;
    struct Program {
        GLuint id = 0;
        GLint matrix = -1, atlas = -1;
    };
    std::array<Program, 2> programs_{};  // glyphs, shapes
    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Segment> segments_;
    std::vector<Canvas*> canvases_;
    std::vector<Rect> keepOuts_;
    CanvasLayout layout_;
    int quads_ = 0;

    // Text layout scratch, reused so a warm frame allocates nothing.
    struct Placed {
        const Glyph* glyph;
        Color color;
    };
    std::vector<Placed> glyphs_;
    std::vector<size_t> lineStarts_;
    std::vector<float> lineWidths_;
    std::unordered_set<std::string> warnedSprites_;
};

}  // namespace gw::gles3
