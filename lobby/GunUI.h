#pragma once
// One gun card of the armory: the gun's name and level, the price of its next purchase
// (or "MAX"), its stat lines with the current bonus in yellow and the bonus after the next
// purchase in green, the buy button's caption and the lock overlay of a locked gun.
//
// Levels are stored levels: 1 locked, 2 the first bought level (shown as Lv.1), up to the
// armory's top. A stat line's bonus at stored level L is baseBuff × (L − 1).
//
// Usage (ArmoryUI):
//   card.UpdateGunStats(Weapon::Shotguns, level, level >= maxLevel);
//   card.CheckUnlockGun(level);

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class Label;

class GunUI : public Component {
  public:
    Handle<Label> titleText;
    Handle<Label> costText;
    Handle<Label> descriptionText;
    Handle<Label> buyText;
    Handle<GameObject> unlockImage;
    std::vector<std::string> descriptionBonus;  // per stat line, the text after the numbers
    std::vector<int32_t> baseBuff;              // per stat line, the bonus of one level
    int32_t baseCost = 1;
    int32_t unlockCost = 1;
    bool lastBaseBuffPercent = true;
    const std::string color1 = "<color=#FFEE4D>";  // the current bonus
    const std::string color2 = "<color=#9AFF81>";  // the bonus after the next purchase

    void CheckUnlockGun(int32_t level);
    void UpdateGunStats(Weapon gunsEnum, int32_t level, bool maxLevel);
    int32_t CalculateModif(int32_t buff, int32_t level) const;
    // What the next purchase costs at stored level `level`: the unlock, or level × baseCost.
    int32_t Price(int32_t level) const;
};

// "Pistols", "Shotguns", "Crossbows".
const char* WeaponName(Weapon weapon);
// A real number in its shortest general form: 10 as "10", a half as "0.5".
std::string ShortNumber(float value);

}  // namespace gw
