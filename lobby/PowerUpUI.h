#pragma once
// One talent card: its title and icon (shown in the detail area when selected), its value
// and price per level, and one star per level.
//
// Usage (TalentsUI):
//   card.UpdateStars(level, starOn, starOff);
//   int top = card.ReturnMaxValue();

#include <cstdint>
#include <string>
#include <vector>

#include "lobby/LobbyContent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class Image;

class PowerUpUI : public Component {
  public:
    std::string title;
    std::string description;  // the detail text's format: {0} the value shown, {1} the top
    SpriteLook icon;
    std::vector<int32_t> values;  // the value at level T is values[T - 1]; the last is the top
    std::vector<int32_t> cost;    // cost[T] buys level T + 1
    std::vector<Handle<Image>> checkBoxes;  // one star per level

    // Star j shows starOn while j < value, else starOff.
    void UpdateStars(int32_t value, const SpriteLook& starOn, const SpriteLook& starOff);
    int32_t ReturnMaxValue() const;
    int32_t TopLevel() const { return static_cast<int32_t>(values.size()); }
};

}  // namespace gw
