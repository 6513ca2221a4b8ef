#pragma once
// The level-up screen of the battle and the two ability icon lines.
//
// Each level the character gains pauses the battle, shows three cards drawn by the
// ability controller and applies the card the player takes; several levels gained at once
// are offered one card set per level, one after another, each with its own caption
// ("Level 5"). The card menu is modal: while the chest screen holds the pause the menu
// waits and opens as soon as the chest closes (and the reverse), so the two are never
// shown together and closing one never resumes a battle the other holds.
//
// A card is taken by tapping or clicking it (its button calls OnClickAbility with 0, 1,
// 2), with the keys 1 to 3, or by moving the highlight with the arrows (or the pad's
// d-pad or stick) and pressing Enter (the pad's A). The stick steps one card per push:
// past `stickPush` it moves the highlight, and it must come back inside `stickRest` before
// the next step; a stick already pushed when the menu opens (the player was running) must
// come back first, so the highlight does not jump on its own.
//
// Usage (the battle builder sets the references; the game event drives the rest):
//   ui.abilityBoxes = {box0, box1, box2};
//   button.onClick.Subscribe(ui, [&ui](int n) { ui.OnClickAbility(n); });

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "abilities/AbilityBox.h"
#include "abilities/Buff.h"
#include "abilities/BuffType.h"
#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace gw {

class BuffController;

class BuffUI : public Component {
  public:
    Handle<GameObject> cardBuffPanel;
    std::vector<Handle<AbilityBox>> abilityBoxes;
    std::array<std::string, 2> starSprites{"glyph:\xE2\x98\x86", "glyph:\xE2\x98\x85"};
    Handle<Label> levelText;
    std::vector<Handle<AbilityIcon>> activeImages;
    std::vector<Handle<AbilityIcon>> passiveImages;
    BuffIcon transparentSprite;
    std::vector<Color> titleBGColors;  // by BuffType value
    std::vector<Handle<Buff>> lastRandomBuffs;
    const std::string levelStr = "Level ";
    int32_t curAbilityPointsLevel = 1;
    // The controller whose cards are shown; empty: the player hub's.
    Handle<BuffController> controller;
    // Highlight of the keyboard and pad: the card Enter takes, and its frame.
    int32_t focusedCard = 0;
    std::vector<Handle<GameObject>> focusFrames;
    float stickPush = 0.5f;  // stick deflection, 0..1
    float stickRest = 0.3f;

    void OnStart() override;
    void OnFrame() override;

    void OnClickAbility(int numberButton);
    void _Reset();
    void AddAbilityIconOnLine(BuffType buffType, int32_t slot, const BuffIcon& icon);

    bool IsShown() const;
    // A level-up arrived while the chest screen held the battle: the menu opens when it
    // closes.
    bool IsWaiting() const { return waiting_; }

  private:
    friend struct BuffTestAccess;

    void LevelUp();
    void ShowMenu();
    void HideMenu();
    void GetRandomBuffs();
    void UpdateAbilityPanel();
    void UpdateAbilityBox(int numberButton, Buff& buff);
    Color AbilityTitleBoxColor(BuffType buffType) const;
    void ClearAbilityLine();
    BuffController* Controller() const;
    void ReadCardKeys();
    // -1, 0 or +1 cards from the pad's stick this frame.
    int StickStep();
    void ShowFocus();

    bool waiting_ = false;
    bool stickArmed_ = false;  // the stick came back to rest since its last step
};

}  // namespace gw
