#pragma once
// A text label: a string drawn in a rectangle with a font size, an alignment and a colour.
// '\n' breaks lines; with `wrap` the renderer also breaks lines that are wider than the
// rectangle. The text understands <color=#RRGGBB> tags (see ColorTags.h); Runs() gives the
// coloured pieces, parsed again only after the text or colour changed.
//
// Usage:
//   auto& label = go.AddComponent<Label>();
//   label.fontSize = 48;
//   label.alignment = TextAlign::MiddleCenter;
//   label.SetText("Lv.3");

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/ColorTags.h"
#include "platform/ui/RectTransform.h"

namespace gw {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextAlign {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool operator==(const TextAlign&) const = default;

    static const TextAlign UpperLeft, UpperCenter, UpperRight;
    static const TextAlign MiddleLeft, MiddleCenter, MiddleRight;
    static const TextAlign LowerLeft, LowerCenter, LowerRight;
};

class Label : public Component {
  public:
    float fontSize = 36.0f;  // canvas units (the line height before spacing)
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = false;
    bool raycastTarget = false;
    // A rim of `outlineColor` this wide (canvas units) around every glyph, so the text
    // reads on any background; 0 draws none.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};

    const std::string& GetText() const { return text_; }
    // Copied into the label's own room, which only grows: a label that has shown a text as
    // long before (or was given room with ReserveText) takes a new one without allocating.
    void SetText(std::string_view text);
    void ReserveText(size_t bytes) { text_.reserve(bytes); }
    const Color& GetColor() const { return color_; }
    void SetColor(Color color);

    // Coloured pieces of the text, tags removed; valid until the text or colour changes.
    const std::vector<ColorRun>& Runs() const;

  private:
    std::string text_;
    Color color_ = Color::White();
    mutable std::vector<ColorRun> runs_;
    mutable bool dirty_ = true;
};

}  // namespace gw
