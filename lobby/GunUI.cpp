/*
 * Works out a gun's bonuses and prices from its stored level and writes them into the card's
 * labels. CalculateModif and Price are plain calculations that the armory also uses for the real
 * bonus and charge. UpdateGunStats fills in the texts, and CheckUnlockGun must follow it to
 * correct the price of a locked gun.
 */
#include "lobby/GunUI.h"

#include "platform/math/FloatText.h"
#include "platform/ui/Label.h"

namespace gw {

const char* WeaponName(Weapon weapon) {
    switch (weapon) {
        case Weapon::Pistols:
            return "Pistols";
        case Weapon::Shotguns:
            return "Shotguns";
        case Weapon::Crossbows:
            return "Crossbows";
    }
    return "null";
}

std::string ShortNumber(float value) {
    // The same text on every build: not every standard library writes floats with to_chars.
    return FloatText::Shortest(value);
}

// A locked gun, at level 1, gets 0. A buff outside the table also gives 0; a negative one turns
// into a huge index and fails the same test.
int32_t GunUI::CalculateModif(int32_t buff, int32_t level) const {
    const auto b = static_cast<size_t>(buff);
    return b < baseBuff.size() ? baseBuff[b] * (level - 1) : 0;
}

// With a baseCost of 10, level 2 costs 20 and level 3 costs 30.
int32_t GunUI::Price(int32_t level) const {
    return level < 2 ? unlockCost : level * baseCost;
}

void GunUI::UpdateGunStats(Weapon gunsEnum, int32_t level, bool maxLevel) {
    if (Label* title = titleText.Get()) {
        title->SetText(std::string(WeaponName(gunsEnum)) + " Lv." + std::to_string(level - 1));
    }
    if (Label* cost = costText.Get()) {
        cost->SetText(maxLevel ? "MAX" : std::to_string(level * baseCost));
    }
    std::string text;
    const size_t lines = descriptionBonus.size();
    for (size_t b = 0; b < lines; ++b) {
        const auto buff = static_cast<int32_t>(b);
        float current = static_cast<float>(CalculateModif(buff, level));
        // This is the full bonus at level + 1, not the gain: a base of 5 at level 3 shows 10 now
        // and 15 next.
        float next =
            static_cast<float>(level) * static_cast<float>(b < baseBuff.size() ? baseBuff[b] : 0);
        // Only the last line can be in hundredths, so there a bonus of 50 is shown as 0.5.
        if (!lastBaseBuffPercent && b + 1 == lines) {
            current /= 100.0f;
            next /= 100.0f;
        }
        if (maxLevel) {
            text += color1 + "(" + ShortNumber(current) + ")" + descriptionBonus[b] + "\n";
        } else {
            text += color1 + "(" + ShortNumber(current) + ")" + color2 + " +" + ShortNumber(next) +
                    descriptionBonus[b] + "\n";
        }
    }
    if (Label* description = descriptionText.Get()) {
        description->SetText(std::move(text));
    }
}

void GunUI::CheckUnlockGun(int32_t level) {
    const bool unlocked = level > 1;
    if (Label* buy = buyText.Get()) {
        buy->SetText(unlocked ? "Buy" : "Unlock");
    }
    if (GameObject* lock = unlockImage.Get()) {
        lock->SetActive(!unlocked);
    }
    if (!unlocked) {
        if (Label* cost = costText.Get()) {
            cost->SetText(std::to_string(unlockCost));
        }
    }
}

}  // namespace gw
