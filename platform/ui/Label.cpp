/*
 * Setters mark the label dirty when a value really differs, and the coloured runs are parsed on
 * the next read, so several changes in a row cost one parse.
 */
#include "platform/ui/Label.h"

namespace gw {

const TextAlign TextAlign::UpperLeft{HorizontalAlign::Left, VerticalAlign::Top};
const TextAlign TextAlign::UpperCenter{HorizontalAlign::Center, VerticalAlign::Top};
const TextAlign TextAlign::UpperRight{HorizontalAlign::Right, VerticalAlign::Top};
const TextAlign TextAlign::MiddleLeft{HorizontalAlign::Left, VerticalAlign::Middle};
const TextAlign TextAlign::MiddleCenter{HorizontalAlign::Center, VerticalAlign::Middle};
const TextAlign TextAlign::MiddleRight{HorizontalAlign::Right, VerticalAlign::Middle};
const TextAlign TextAlign::LowerLeft{HorizontalAlign::Left, VerticalAlign::Bottom};
const TextAlign TextAlign::LowerCenter{HorizontalAlign::Center, VerticalAlign::Bottom};
const TextAlign TextAlign::LowerRight{HorizontalAlign::Right, VerticalAlign::Bottom};

void Label::SetText(std::string_view text) {
    if (text != text_) {
        text_.assign(text);
        dirty_ = true;
    }
}

void Label::SetColor(Color color) {
    if (!(color == color_)) {
        color_ = color;
        dirty_ = true;
    }
}

const std::vector<ColorRun>& Label::Runs() const {
    // Runs hold offsets into text_ and have the base colour baked in, so a change to either makes
    // them stale. The flag starts true, so the first read parses.
    if (dirty_) {
        ParseColorTags(text_, color_, runs_);
        dirty_ = false;
    }
    return runs_;
}

}  // namespace gw
