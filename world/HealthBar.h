#pragma once
// The HUD's health and shield bar. It reads nothing by itself: the character's vitals push
// every change. Hits and heals show a short-lived number of their own, from a small pool of
// HUD numbers used in turn (its own, not the enemies' world pool), made up front by Init().
//
// Usage:
//   bar.damageTextPrefab = hudNumber; bar.count = 4; bar.Init();   // once, at set-up
//   bar.UpdateBar(230, 250, 40, 100);   // label "<color=#16BFFF>(40)<color=#FFFFFF> 230"
//   bar.ShowDamage(37);                 // "-37", scattered sideways
//   bar.ShowHeal(10);                   // "+10", always at the same point

#include <string>

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Template.h"
#include "platform/runtime/TemplatePool.h"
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
    TemplatePool<DamageText> damageText;  // the front is the number to use next
    int number = 0;                       // its index in the pool's own order
    const float randomXOffset = 0.25f;
    const std::string shieldString0 = "<color=#16BFFF>(";
    const std::string shieldString1 = ")<color=#FFFFFF> ";
    const std::string minusStr = "-";
    const std::string plusStr = "+";
    Template damageTextPrefab;  // one HUD number
    int count = 0;              // how many the bar keeps

    // Makes the bar's numbers below `damageTransform`, hidden; once, before any hit.
    void Init();

    void UpdateBar(int health, int maxHealth, int shield, int maxShield);
    void ShowDamage(int damage);
    void ShowHeal(int value);

  private:
    DamageText* NextNumber();
    std::string label_;  // reused so an update does not reach the heap once warm
};

}  // namespace gw
