#pragma once
// The HUD's health and shield bar. It reads nothing by itself: the character's vitals push
// every change. Hits and heals show a short-lived number of their own, from a small fixed
// set of HUD numbers used in turn (not the enemies' world pool).
//
// Usage:
//   bar.UpdateBar(230, 250, 40, 100);   // label "<color=#16BFFF>(40)<color=#FFFFFF> 230"
//   bar.ShowDamage(37);                 // "-37", scattered sideways
//   bar.ShowHeal(10);                   // "+10", always at the same point

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "world/DamageText.h"

namespace gw {

class HealthBar : public Component {
  public:
    Handle<Image> frontHPImage;
    Handle<Image> frontShieldImage;
    Handle<Label> heathTMP;
    Color damageColor = Color::White();
    Color healColor = Color::White();
    Handle<GameObject> damageTransform;
    std::vector<Handle<DamageText>> damageText;
    int number = 0;
    const float randomXOffset = 0.25f;
    const std::string shieldString0 = "<color=#16BFFF>(";
    const std::string shieldString1 = ")<color=#FFFFFF> ";
    const std::string minusStr = "-";
    const std::string plusStr = "+";

    void UpdateBar(int health, int maxHealth, int shield, int maxShield);
    void ShowDamage(int damage);
    void ShowHeal(int value);

  private:
    void NextNumber();
    std::string label_;  // reused so an update does not reach the heap once warm
};

}  // namespace gw
