#pragma once
// One card of the level-up menu (AbilityBox) and the picture of an ability drawn from
// UI images (AbilityIcon): a coloured shape, the ability's glyph over it and an optional
// badge glyph in a corner. The same AbilityIcon serves the cards and the icon lines.
//
// Usage:
//   box.UpdateBox(buff, titleColor, starSprites);   // fills title, text, icon and stars
//   slotIcon.SetIcon(buff.icon);

#include <array>
#include <string>
#include <vector>

#include "abilities/Buff.h"
#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace gw {

class AbilityIcon : public Component {
  public:
    Handle<Image> background;
    Handle<Image> glyph;
    Handle<Image> badge;

    void SetIcon(const BuffIcon& icon);
    const BuffIcon& Shown() const { return shown_; }

  private:
    BuffIcon shown_;
};

class AbilityBox : public Component {
  public:
    Handle<Label> abilityNameTMP;
    Handle<Label> abilityDescriptionTMP;
    Handle<Image> abilityBoxTitleImage;
    Handle<AbilityIcon> abilityImage;
    std::vector<Handle<Image>> stars;
    std::array<Color, 2> starColors{Color::White(), Color::White()};  // empty, filled

    // Title, description (asked once), icon, title colour, and level + 1 filled stars: the
    // level the ability will have once taken.
    void UpdateBox(Buff& buff, Color titleBGColor, const std::array<std::string, 2>& starSprites);
};

}  // namespace gw
