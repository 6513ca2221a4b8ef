/*
 * Fills one ability card and paints an ability's picture from up to three images. UpdateBox writes
 * the texts, hands the buff's icon to SetIcon and sets the title colour and stars. Each label or
 * image is reached through its handle and skipped when that gives null, so a card may lack parts.
 */
#include "abilities/AbilityBox.h"

namespace gw {

void AbilityIcon::SetIcon(const BuffIcon& icon) {
    // Kept before the images are touched, so Shown() gives the new icon even when no image is
    // attached.
    shown_ = icon;
    if (Image* back = background.Get()) {
        back->sprite = icon.shape;
        back->color = icon.background;
    }
    if (Image* front = glyph.Get()) {
        front->sprite = icon.glyph.empty() ? std::string() : "glyph:" + icon.glyph;
        // An empty slot shows nothing, not a plain rectangle.
        front->color = icon.glyph.empty() ? Color::Clear() : icon.glyphColor;
    }
    if (Image* corner = badge.Get()) {
        corner->sprite = icon.badge.empty() ? std::string() : "glyph:" + icon.badge;
        corner->color = icon.badge.empty() ? Color::Clear() : icon.badgeColor;
    }
}

void AbilityBox::UpdateBox(Buff& buff, Color titleBGColor,
                           const std::array<std::string, 2>& starSprites) {
    if (Label* title = abilityNameTMP.Get()) {
        title->SetText(buff.abilityTitle);
    }
    // Asked once per card: the money card draws its amount here.
    const std::string& description = buff.GetDescription();
    if (Label* text = abilityDescriptionTMP.Get()) {
        text->SetText(description);
    }
    if (AbilityIcon* picture = abilityImage.Get()) {
        picture->SetIcon(buff.icon);
    }
    if (Image* titleImage = abilityBoxTitleImage.Get()) {
        titleImage->color = titleBGColor;
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        if (Image* star = stars[i].Get()) {
            // At level 1 this holds for i = 0 and 1, so two stars are filled; at level 0 only the
            // first is.
            const bool filled = static_cast<int32_t>(i) < buff.level + 1;
            star->sprite = starSprites[filled ? 1 : 0];
            star->color = starColors[filled ? 1 : 0];
        }
    }
}

}  // namespace gw
