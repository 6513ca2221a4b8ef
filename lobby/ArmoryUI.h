#pragma once
// The armory panel: the three gun cards, the working copy of the gun levels, the chosen
// gun (shown in both hands of the lobby's character and framed on its card), and the gun
// bonuses of the chosen gun that the next battle's guns apply (GlobalVar::armoryGunModif).
//
// A purchase unlocks a locked gun or raises an unlocked one by a level, up to maxLevel; the
// bank, the level and the bonuses change together, and the save record carries the bank
// and the level in one write, so no crash between two writes can take the money and drop
// the level. The bonuses follow every purchase and every selection at once, so a battle
// started straight after sees them. A press on a locked card does nothing.
//
// Usage (the scene builder sets the fields; LobbyUI calls LoadData when the lobby opens):
//   armory.guns = {pistolCard, shotgunCard, crossbowCard};
//   armory.maxLevel = content.maxLevel;

#include <array>
#include <cstdint>
#include <vector>

#include "core/GameEnums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class GunUI;
class RectTransform;

class ArmoryUI : public Component {
  public:
    std::array<Handle<GunUI>, 3> guns;  // in Weapon order
    Handle<RectTransform> selectedImage;
    std::vector<Handle<GameObject>> leftGuns;   // the lobby character's left hand, Weapon order
    std::vector<Handle<GameObject>> rightGuns;  // the same for the right hand
    int32_t maxLevel = 51;                      // from the armory's table
    std::vector<int32_t> gunsLevel;
    Weapon curGun = Weapon::Pistols;

    void LoadData();
    void OnClickBuyButton(int number);
    void OnClickGunButton(int number);
    void OnClickBackButton();

  private:
    void CalculateSelectModifs();
    void UpdateStats();
    void Select(int value);
    void SaveGunModifs();
    void SaveSelectedGun();
    void ShowSelectedGun();
    void SelectedUpdate(GameObject& card);
};

}  // namespace gw
