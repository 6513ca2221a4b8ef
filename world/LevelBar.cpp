/*
 * Shows experience progress as a fill fraction and rebuilds the level text through UpdateLevel on
 * each update or reset.
 */
#include "world/LevelBar.h"

#include <charconv>

#include "core/GlobalVar.h"

namespace gw {

void LevelBar::UpdateBar(int value, int maxValue) {
    if (Image* image = frontImage.Get()) {
        image->fillAmount = static_cast<float>(value) / static_cast<float>(maxValue);
    }
    UpdateLevel();
}

void LevelBar::_Reset() {
    if (Image* image = frontImage.Get()) {
        image->fillAmount = 0.0f;
    }
    UpdateLevel();
}

void LevelBar::UpdateLevel() {
    char digits[16];
    // Sixteen characters hold any 32-bit value, eleven at most with the sign, so the error code
    // can be ignored.
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, GlobalVar::playerLevel);
    (void)ec;
    label_.assign(levelStr);
    label_.append(digits, end);
    if (Label* label = levelTMP.Get()) {
        label->SetText(label_);
    }
}

}  // namespace gw
