#pragma once
// The talents panel: ten talent cards bought level by level, a detail area for the
// selected one (title, icon, what the next level gives and the top value, the price or
// "MAX"), and a refund of every talent at once for the whole sum spent on them. The bought
// values are GlobalVar::talentModifs, which the next battle's set-up turns into its ten
// modifiers.
//
// A purchase or a refund changes the bank, the levels, the sum spent and the save record
// together; the record carries them in one write, so a crash never takes money for a level
// it then forgets, nor refunds a sum and keeps the levels.
//
// Usage (the scene builder sets the fields; LobbyUI calls LoadData when the lobby opens):
//   talents.powerUpUi = {cards...};
//   talents.OnClickTalentButton(3);   // select Recovery
//   talents.OnClickBuyButton();       // buy its next level

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "lobby/LobbyContent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class Image;
class Label;
class PowerUpUI;
class RectTransform;

class TalentsUI : public Component {
  public:
    std::array<Handle<PowerUpUI>, 10> powerUpUi;  // in TalentsEnum order
    Handle<RectTransform> selectedImage;
    Handle<Label> titleSelected;
    Handle<Image> iconSelected;
    Handle<Label> descriptionSelected;
    Handle<Label> costSelected;
    SpriteLook starOn;
    SpriteLook starOff;
    std::vector<int32_t> talentLevel;
    TalentsEnum curTalent = TalentsEnum::DamageUp;

    void LoadData();
    void OnClickTalentButton(int number);
    void OnClickBuyButton();
    void OnClickRefundButton();

    // The detail text of a talent: its format with {0} and {1} filled; "null" outside the
    // ten talents.
    std::string DetailText(int talent, int32_t shown, int32_t top) const;

  private:
    void DefaultSelect();
    void UpdateStars();
    void Select(int value);
    void SaveBuy(int i);
    void SaveRefund();
};

}  // namespace gw
