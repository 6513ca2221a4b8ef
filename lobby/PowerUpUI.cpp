/*
 * Draws a talent card's level as lit and unlit stars and reports its top value, 0 without levels.
 */
#include "lobby/PowerUpUI.h"

#include "platform/ui/Image.h"

namespace gw {

void PowerUpUI::UpdateStars(int32_t value, const SpriteLook& starOn, const SpriteLook& starOff) {
    for (size_t j = 0; j < checkBoxes.size(); ++j) {
        if (Image* star = checkBoxes[j].Get()) {
            // With value 2 and five stars, stars 0 and 1 are lit.
            const SpriteLook& look = static_cast<int32_t>(j) < value ? starOn : starOff;
            star->sprite = look.sprite;
            star->color = look.color;
        }
    }
}

int32_t PowerUpUI::ReturnMaxValue() const {
    return values.empty() ? 0 : values.back();
}

}  // namespace gw
