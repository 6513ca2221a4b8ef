/*
 * Turns canvases into one CPU-side stream of quads and draws it with two shader programs. A draw
 * pass opens a segment for each world canvas, or one shared by the screen canvases, lays each
 * canvas out and appends its images and labels as six-vertex quads in layout order. Flush then
 * uploads the stream, splits each segment into runs of one mode, and empties both lists for the
 * next pass. Init has to succeed before a pass is drawn, and text layout reuses scratch vectors
 * that hold one label at a time.
 */
#include "platform/render/gles3/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Sprites.h"
#include "platform/render/gles3/GlProgram.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/ScreenKeepOut.h"

namespace gw::gles3 {
namespace {

// Stored in each vertex and compared with == in Flush, which is exact because the constants are
// copied unchanged. Neither fragment shader reads the mode: it picks the program on the CPU.
constexpr float kModeGlyph = 0.0f;
constexpr float kModeShape = 1.0f;

// The attribute locations are fixed here and match those set up in Init, so one vertex array
// serves both programs.
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;   // position about the shape centre, half size
layout(location = 4) in vec2 aParams;  // corner radius, mode
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

// Glyphs and shapes have a program each, drawn in runs of the stream's order: one program
// with a branch per pixel would have a software rasteriser pay for both sides everywhere.
const char* kGlyphFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// Shapes are signed distance fields of a rounded box, so edges stay smooth at any scale;
// fwidth turns the distance into pixels in screen and world canvases alike.
const char* kShapeFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec4 vShape;
in vec2 vParams;
out vec4 fragColor;
void main() {
    float r = vParams.x;
    vec2 q = abs(vShape.xy) - (vShape.zw - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float w = max(fwidth(d), 1e-4);
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d / w, 0.0, 1.0));
}
)";

// Rounds instead of truncating: 0.5 gives 127.5, which becomes 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

// A failure returns at once; programs already built stay until Shutdown deletes them.
bool UiRenderer::Init(const std::vector<std::string>& fontPaths, std::string* error) {
    if (!font_.Load(fontPaths, error)) {
        return false;
    }
    const char* fragments[2] = {kGlyphFragment, kShapeFragment};
    const char* names[2] = {"ui glyphs", "ui shapes"};
    for (int i = 0; i < 2; ++i) {
        Program& p = programs_[static_cast<size_t>(i)];
        p.id = BuildProgram(names[i], kUiVertex, fragments[i], error);
        if (!p.id) {
            return false;
        }
        p.matrix = glGetUniformLocation(p.id, "uMatrix");
        // The shape program has no uAtlas, so its location is -1 and Flush skips setting it.
        p.atlas = glGetUniformLocation(p.id, "uAtlas");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind must
    // come first. Flush later resizes the same buffer name, which leaves the recorded layout
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    // Reads lx, ly, hx and hy as one vec4, so these four fields must stay adjacent and in this
    // order in Vertex.
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, lx)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, radius)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Shutdown() {
    font_.Shutdown();
    for (Program& p : programs_) {
        // GL ignores a delete of name 0, so programs that were never built need no check.
        glDeleteProgram(p.id);
        p = {};
    }
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
    vao_ = buffer_ = 0;
    // Without this, a buffer made by a later Init would start at the old high-water size.
    capacity_ = 0;
}

// Appends two triangles as six vertices, with no index buffer. Flush steps through the stream in
// sixes, so a quad must always go in whole. `shapeRect` gives the centre and half size for the
// distance field; glyph quads carry one too, but their shader ignores it.
void UiRenderer::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, Color color, float mode, const Rect& shapeRect, float radius) {
    const Vec2 c = shapeRect.Center();
    // For a 40 x 20 shape the half size is (20, 10) and the corners lie at (±20, ±10) about the
    // centre. Interpolating those gives each fragment its place in the shape.
    const float hx = shapeRect.width * 0.5f, hy = shapeRect.height * 0.5f;
    const auto vertex = [&](float x, float y, float u, float v) {
        Vertex out{x,
                   y,
                   u,
                   v,
                   {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)},
                   x - c.x,
                   y - c.y,
                   hx,
                   hy,
                   radius,
                   mode};
        vertices_.push_back(out);
    };
    vertex(x0, y0, u0, v0);
    vertex(x1, y0, u1, v0);
    vertex(x1, y1, u1, v1);
    vertex(x0, y0, u0, v0);
    vertex(x1, y1, u1, v1);
    vertex(x0, y1, u0, v1);
    ++quads_;
}

void UiRenderer::AddShape(const Rect& r, Color color, float radius) {
    // Empty or fully transparent shapes cost no quad.
    if (r.width <= 0.0f || r.height <= 0.0f || color.a <= 0.0f) {
        return;
    }
    // A radius above half the shorter side would turn the shader's inner box negative. A 40 x 20
    // shape with radius 15 is cut to 10, which gives fully round ends.
    radius = std::min(radius, 0.5f * std::min(r.width, r.height));
    AddQuad(r.x, r.y, r.XMax(), r.YMax(), 0, 0, 0, 0, color, kModeShape, r, radius);
}

// Centres the glyph's box in `r` at the largest size that fits without distortion. A 10 x 20 glyph
// in a 40 x 40 rectangle gets s = min(4, 2) = 2 and is drawn 20 x 40.
void UiRenderer::AddGlyphIcon(uint32_t codepoint, const Rect& r, Color color) {
    const Glyph& g = font_.Find(1, codepoint);
    const float w = g.x1 - g.x0, h = g.y1 - g.y0;
    // A glyph with no extent would divide by zero below.
    if (w <= 0.0f || h <= 0.0f) {
        return;
    }
    const float s = std::min(r.width / w, r.height / h);
    const Vec2 c = r.Center();
    const float hw = w * s * 0.5f, hh = h * s * 0.5f;
    // v1 goes to the lower edge and v0 to the upper one, because v runs against the canvas's
    // upward y. AddText does the same.
    AddQuad(c.x - hw, c.y - hh, c.x + hw, c.y + hh, g.u0, g.v1, g.u1, g.v0, color, kModeGlyph, r,
            0.0f);
}

void UiRenderer::AddImage(const Image& image, const Rect& rect) {
    float uvMin = 0.0f, uvMax = 1.0f;
    const Rect visible = image.VisibleRect(rect, &uvMin, &uvMax);
    const std::string_view sprite = image.sprite;
    // Taken from the full rectangle, not the visible part, so the rounding stays the same while
    // that part changes; AddShape still limits it when the part gets narrow. A 100 x 20 image gets
    // radius 4 for kRounded and 10 for kRound.
    const float shorter = std::min(rect.width, rect.height);
    if (sprite.empty()) {
        AddShape(visible, image.color, 0.0f);
    } else if (sprite == sprites::kRounded) {
        AddShape(visible, image.color, 0.2f * shorter);
    } else if (sprite == sprites::kRound) {
        AddShape(visible, image.color, 0.5f * shorter);
    } else if (sprite.substr(0, sprites::kGlyphPrefix.size()) == sprites::kGlyphPrefix) {
        // Decoding starts just past the prefix. A name that is only the prefix draws nothing.
        size_t i = sprites::kGlyphPrefix.size();
        if (i < image.sprite.size()) {
            AddGlyphIcon(NextCodepoint(image.sprite, image.sprite.size(), i), visible, image.color);
        }
    } else {
        // insert reports whether the name is new, so an unknown sprite is logged once and not
        // every frame.
        if (warnedSprites_.insert(image.sprite).second) {
            Log::Warning("unknown sprite '" + image.sprite + "' on '" + image.gameObject().Name() +
                         "': drawn as a plain rectangle");
        }
        AddShape(visible, image.color, 0.0f);
    }
}

// Falls back to face 0 when only one face is loaded.
int UiRenderer::FaceFor(const Label&) const {
    // The HUD reads best in the bold face; the regular one stays loaded for body text.
    return font_.FaceCount() > 1 ? 1 : 0;
}

// Works in two passes. The first walks the colour runs and records glyphs, line starts and line
// widths; the second, `emit`, turns them into quads and can run several times over the same
// layout. Line i covers glyphs_ from lineStarts_[i] up to lineStarts_[i + 1], so there must be
// exactly one width per line start.
void UiRenderer::AddText(const Label& label, const Rect& rect, float unitsToPixels) {
    const std::string& text = label.GetText();
    if (text.empty()) {
        return;
    }
    const int face = FaceFor(label);
    const float size = label.fontSize * unitsToPixels;
    // Scales the glyph metrics from the bake size: text at half that size gets s = 0.5.
    const float s = size / FontAtlas::kBakeSize;
    const float maxWidth = rect.width;

    glyphs_.clear();
    lineStarts_.clear();
    lineWidths_.clear();
    lineStarts_.push_back(0);
    float width = 0.0f;
    size_t lastSpace = SIZE_MAX;  // index in glyphs_ of the last space on this line
    float widthAtSpace = 0.0f;
    for (const ColorRun& run : label.Runs()) {
        const size_t end = run.begin + run.length;
        // The loop has no step of its own: NextCodepoint moves `i` past the bytes it decoded.
        for (size_t i = run.begin; i < end;) {
            const uint32_t cp = NextCodepoint(text, end, i);
            if (cp == '\n') {
                // The newline is not stored as a glyph. Two in a row give an empty line of width 0
                // that still takes up a line's height.
                lineWidths_.push_back(width);
                lineStarts_.push_back(glyphs_.size());
                width = 0.0f;
                lastSpace = SIZE_MAX;
                continue;
            }
            const Glyph& g = font_.Find(face, cp);
            const float advance = g.advance * s;
            // A word with no space before it on its line runs over the edge instead of being
            // split, and a space never causes a break itself. With maxWidth 100 and advances of
            // 20, "aaa bbb" reaches 100 after the first b; the second b breaks the line, leaving a
            // first line of width 60 and a new one that starts at 20.
            if (label.wrap && width + advance > maxWidth && lastSpace != SIZE_MAX && cp != ' ') {
                // Break at the last space: it ends the line and is not drawn.
                lineWidths_.push_back(widthAtSpace);
                lineStarts_.push_back(lastSpace + 1);
                float rest = 0.0f;
                // The letters after the space are already in glyphs_, so their advances are added
                // up again as the new line's starting width.
                for (size_t k = lastSpace + 1; k < glyphs_.size(); ++k) {
                    rest += glyphs_[k].glyph->advance * s;
                }
                width = rest;
                lastSpace = SIZE_MAX;
            }
            if (cp == ' ') {
                // Both are taken before the space is pushed: the index is the space's own, and the
                // width leaves out its advance, so a broken line is centred or right-aligned by
                // its words.
                lastSpace = glyphs_.size();
                widthAtSpace = width;
            }
            // Keeps a pointer to the glyph, so what Find returned must stay valid until `emit` is
            // done.
            glyphs_.push_back({&g, run.color});
            width += advance;
        }
    }
    // The last line has no break to record its width, so it is added here.
    lineWidths_.push_back(width);

    const float lineHeight = size;
    const float total = lineHeight * static_cast<float>(lineStarts_.size());
    float top;
    // y grows upward and `top` is the upper edge of the text block. Three lines of 20 in a
    // rectangle from y 0 to 100 give a total of 60, so Top is 100, Middle is 50 + 30 = 80 and the
    // default, bottom, is 60.
    switch (label.alignment.vertical) {
        case VerticalAlign::Top:
            top = rect.YMax();
            break;
        case VerticalAlign::Middle:
            top = rect.Center().y + total * 0.5f;
            break;
        default:
            top = rect.y + total;
            break;
    }
    // The outline is the same glyphs in the outline colour, drawn first at eight offsets
    // around each glyph's place, so the text itself lies on top of a solid rim.
    const auto emit = [&](Vec2 offset, const Color* solid) {
        // A non-null `solid` replaces the colours of the runs, which the outline needs; null keeps
        // each glyph's own colour.
        for (size_t line = 0; line < lineStarts_.size(); ++line) {
            const size_t first = lineStarts_[line];
            const size_t last =
                line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : glyphs_.size();
            float x;
            switch (label.alignment.horizontal) {
                case HorizontalAlign::Left:
                    x = rect.x;
                    break;
                case HorizontalAlign::Center:
                    x = rect.Center().x - lineWidths_[line] * 0.5f;
                    break;
                default:
                    x = rect.XMax() - lineWidths_[line];
                    break;
            }
            x += offset.x;
            const float baseline =
                top - static_cast<float>(line) * lineHeight - font_.Ascent(face) * s + offset.y;
            for (size_t k = first; k < last; ++k) {
                const Glyph& g = *glyphs_[k].glyph;
                // Spaces and other glyphs without width add no quad but still move the pen.
                if (g.x1 > g.x0) {
                    // Glyph y values run downward from the baseline, hence the subtraction. With s
                    // = 1, y0 = -10 and y1 = 2 cover baseline - 2 to baseline + 10.
                    AddQuad(x + g.x0 * s, baseline - g.y1 * s, x + g.x1 * s, baseline - g.y0 * s,
                            g.u0, g.v1, g.u1, g.v0, solid ? *solid : glyphs_[k].color, kModeGlyph,
                            rect, 0.0f);
                }
                x += g.advance * s;
            }
        }
    };
    // An outlined label costs nine quads per visible glyph instead of one.
    if (label.outlineWidth > 0.0f && label.outlineColor.a > 0.0f) {
        const float w = label.outlineWidth * unitsToPixels;
        // About 1 / sqrt(2), so the diagonal copies lie as far out as the straight ones: w = 2
        // moves them about 1.41 on each axis.
        constexpr float kDiagonal = 0.7071f;
        const Vec2 around[8] = {{w, 0},
                                {-w, 0},
                                {0, w},
                                {0, -w},
                                {w * kDiagonal, w * kDiagonal},
                                {-w * kDiagonal, w * kDiagonal},
                                {w * kDiagonal, -w * kDiagonal},
                                {-w * kDiagonal, -w * kDiagonal}};
        for (const Vec2& offset : around) {
            emit(offset, &label.outlineColor);
        }
    }
    emit({0.0f, 0.0f}, nullptr);
}

// Stream order is drawing order, so an element's image goes in before its label and the text ends
// up on top.
void UiRenderer::AddCanvas(const CanvasLayout& layout) {
    for (const UiElement& e : layout.Elements()) {
        if (e.image) {
            AddImage(*e.image, e.rect);
        }
        if (e.label) {
            // Text follows only the element's vertical scale, since a label has a single font
            // size.
            AddText(*e.label, e.rect, layout.ScaleFactor() * e.scale.y);
        }
    }
}

// Closes the open segment by setting its count and starts a new one at the end of the stream. An
// open segment that is still empty just takes the new matrix, so a canvas that drew nothing leaves
// no range behind.
void UiRenderer::BeginSegment(const Mat4& matrix) {
    // An open segment's count is only set when it closes, so whether it is still empty is
    // told by its first vertex: every world card had been drawn with the last card's
    // matrix, all on one spot.
    if (!segments_.empty() && segments_.back().first == vertices_.size()) {
        segments_.back().matrix = matrix;
        return;
    }
    if (!segments_.empty()) {
        segments_.back().count = vertices_.size() - segments_.back().first;
    }
    // The count stays 0 until the next BeginSegment or Flush closes the segment.
    segments_.push_back({vertices_.size(), 0, matrix});
}

// Closes the last segment, uploads the stream, draws it and clears it. Blend and depth state are
// left as the caller set them, and the alpha the shaders write only shows with blending on.
int UiRenderer::Flush() {
    if (!segments_.empty()) {
        segments_.back().count = vertices_.size() - segments_.back().first;
    }
    int calls = 0;
    if (!vertices_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        // Reserves half as much again: 1200 vertices give a capacity of 1800, so slightly larger
        // streams later keep the same buffer size.
        if (vertices_.size() > capacity_) {
            capacity_ = vertices_.size() + vertices_.size() / 2;
        }
        // Null data gives the buffer fresh storage, so the driver need not wait for draws that
        // still read the old contents. This matters because each pass refills the same buffer.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                        vertices_.data());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, font_.Texture());
        glBindVertexArray(vao_);
        const Program* bound = nullptr;
        for (const Segment& seg : segments_) {
            // Runs of quads (6 vertices each) of one mode keep the stream's drawing order.
            const size_t end = seg.first + seg.count;
            for (size_t run = seg.first; run < end;) {
                // The six vertices of a quad share one mode, so looking at the first is enough.
                // Glyph, glyph, shape gives runs of 12 and 6 vertices, or two draw calls.
                const float mode = vertices_[run].mode;
                size_t next = run + 6;
                while (next < end && vertices_[next].mode == mode) {
                    next += 6;
                }
                next = std::min(next, end);
                const Program& p = programs_[mode == kModeGlyph ? 0 : 1];
                // `bound` outlives the segment, so the program changes only when the mode does.
                if (bound != &p) {
                    glUseProgram(p.id);
                    if (p.atlas >= 0) {
                        glUniform1i(p.atlas, 0);
                    }
                    bound = &p;
                }
                // Set for every run, not just on a program change: uniforms belong to a program,
                // and either one may still hold an earlier segment's matrix.
                glUniformMatrix4fv(p.matrix, 1, GL_FALSE, &seg.matrix[0][0]);
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run),
                             static_cast<GLsizei>(next - run));
                ++calls;
                run = next;
            }
        }
        glBindVertexArray(0);
    }
    // Done even when nothing was drawn, so the next pass starts from an empty stream.
    vertices_.clear();
    segments_.clear();
    return calls;
}

// Each world canvas has its own model matrix and so its own segment, but all of them go out in a
// single Flush at the end.
int UiRenderer::DrawWorldCanvases(const Runtime& runtime, const Camera* camera, Vec2 screenSize) {
    if (!camera) {
        return 0;
    }
    Canvas::ActiveCanvases(canvases_);
    const Mat4 viewProjection = camera->ViewProjection(screenSize.x / screenSize.y);
    const Quat facing = camera->transform().Rotation();
    bool keepOutsCollected = false;
    for (Canvas* canvas : canvases_) {
        // ActiveCanvases is not told which runtime is wanted, so canvases of others are dropped
        // here.
        if (!canvas->IsWorldSpace() || &canvas->gameObject().runtime() != &runtime) {
            continue;
        }
        // The keep-outs are collected at most once per call, and only if some card needs them.
        if (canvas->keepOnScreen && !keepOutsCollected) {
            ScreenKeepOut::Collect(runtime, screenSize, keepOuts_);
            keepOutsCollected = true;
        }
        const Transform& t = canvas->transform();
        const Vec3 scale = t.LossyScale() * canvas->worldScale;
        // Billboard: the card's x and y follow the camera's right and up, whatever the
        // canvas object's own rotation, so numbers never show edge-on.
        Mat4 model = glm::mat4_cast(facing);
        // Columns 0 and 1 are the card's turned x and y axes, so scaling them sizes the card along
        // its own sides. Column 2 can stay as it is because the vertices have z = 0.
        model[0] *= scale.x;
        model[1] *= scale.y;
        model[3] = Vec4(t.Position(), 1.0f);
        BeginSegment(viewProjection * model);
        const size_t first = vertices_.size();
        layout_.Build(*canvas, screenSize);
        AddCanvas(layout_);
        // Has to run before the next BeginSegment, because KeepOnScreen changes the last segment's
        // matrix.
        if (canvas->keepOnScreen) {
            KeepOnScreen(first, screenSize);
        }
    }
    return Flush();
}

void UiRenderer::KeepOnScreen(size_t first, Vec2 screenSize) {
    // A card that added no vertices has no extent to measure, and vertices_[first] would be out of
    // range.
    if (vertices_.size() <= first) {
        return;
    }
    // The card's drawn extent (its glyphs and shapes, not its whole rectangle), in screen
    // pixels with the origin at the bottom left like the screen canvases' rectangles.
    float x0 = vertices_[first].x, x1 = x0, y0 = vertices_[first].y, y1 = y0;
    for (size_t i = first + 1; i < vertices_.size(); ++i) {
        x0 = std::min(x0, vertices_[i].x);
        x1 = std::max(x1, vertices_[i].x);
        y0 = std::min(y0, vertices_[i].y);
        y1 = std::max(y1, vertices_[i].y);
    }
    Mat4& matrix = segments_.back().matrix;
    Rect card;
    bool started = false;
    // Four corners are enough: the card is flat, and with w positive at each corner its projection
    // stays inside theirs.
    for (const Vec2 corner : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x0, y1}, Vec2{x1, y1}}) {
        const Vec4 clip = matrix * Vec4(corner, 0.0f, 1.0f);
        if (clip.w <= 1e-4f) {
            return;  // at or behind the camera: clipped anyway
        }
        // Maps -1..1 to pixels: -0.5 on an 800 pixel wide screen gives 0.25 * 800 = 200.
        const Vec2 pixel{(clip.x / clip.w * 0.5f + 0.5f) * screenSize.x,
                         (clip.y / clip.w * 0.5f + 0.5f) * screenSize.y};
        // The first corner seeds the box, so the empty starting rectangle is not merged into it.
        if (!started) {
            card = {pixel.x, pixel.y, 0.0f, 0.0f};
            started = true;
        } else {
            // The far edges are worked out before x and y move, since they depend on them. With x
            // = 10, width 0 and a new pixel at 4, xMax is 10, x becomes 4 and the width 6.
            const float xMax = std::max(card.XMax(), pixel.x),
                        yMax = std::max(card.YMax(), pixel.y);
            card.x = std::min(card.x, pixel.x);
            card.y = std::min(card.y, pixel.y);
            card.width = xMax - card.x;
            card.height = yMax - card.y;
        }
    }
    Vec2 shift;
    if (!PlaceClear(card, {0.0f, 0.0f, screenSize.x, screenSize.y}, keepOuts_, &shift)) {
        // This leaves the segment empty, so the next BeginSegment reuses it or Flush draws nothing
        // for it.
        vertices_.resize(first);  // nowhere clear to draw it: better unseen than over the HUD
        return;
    }
    if (shift.x == 0.0f && shift.y == 0.0f) {
        return;
    }
    // A shift in clip space scaled by w moves every vertex by the same number of pixels.
    Mat4 move(1.0f);
    // The screen is 2 units across after the divide by w, so 80 pixels of 800 become 0.2.
    move[3][0] = 2.0f * shift.x / screenSize.x;
    move[3][1] = 2.0f * shift.y / screenSize.y;
    // `move` goes on the left so that it acts after projection; on the right it would shift the
    // card in its own units.
    matrix = move * matrix;
}

// The screen canvases share one matrix and so one segment, which lets runs of the same mode
// continue from one canvas into the next.
int UiRenderer::DrawScreenCanvases(const Runtime& runtime, Vec2 screenSize) {
    Canvas::ActiveCanvases(canvases_);
    // One unit is one pixel with the origin at the bottom left, so (0, 0) lands on clip (-1, -1).
    const Mat4 ortho = glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f);
    BeginSegment(ortho);
    for (Canvas* canvas : canvases_) {
        if (canvas->IsWorldSpace() || &canvas->gameObject().runtime() != &runtime) {
            continue;
        }
        layout_.Build(*canvas, screenSize);
        AddCanvas(layout_);
    }
    return Flush();
}

}  // namespace gw::gles3
