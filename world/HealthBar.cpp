#include "world/HealthBar.h"

#include <charconv>

#include "platform/runtime/Random.h"
#include "platform/runtime/Transform.h"

namespace gw {
namespace {

void AppendInt(std::string& out, int value) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    out.append(digits, end);
}

}  // namespace

void HealthBar::UpdateBar(int health, int maxHealth, int shield, int maxShield) {
    label_.clear();
    if (shield < 1) {
        if (Image* image = frontShieldImage.Get()) {
            image->fillAmount = 0.0f;
        }
        AppendInt(label_, health);
    } else {
        if (Image* image = frontShieldImage.Get()) {
            image->fillAmount = static_cast<float>(shield) / static_cast<float>(maxShield);
        }
        label_.append(shieldString0);
        AppendInt(label_, shield);
        label_.append(shieldString1);
        AppendInt(label_, health);
    }
    if (Label* label = heathTMP.Get()) {
        label->SetText(label_);
    }
    if (Image* image = frontHPImage.Get()) {
        image->fillAmount = static_cast<float>(health) / static_cast<float>(maxHealth);
    }
}

void HealthBar::Init() {
    // The longest text the bar shows: both tags and two numbers of any size. Made now, so a
    // shield taken in the middle of a battle lengthens the text without reaching the heap.
    constexpr size_t kIntDigits = 11;
    const size_t longest = shieldString0.size() + shieldString1.size() + 2 * kIntDigits;
    label_.reserve(longest);
    if (Label* label = heathTMP.Get()) {
        label->ReserveText(longest);
    }
    GameObject* point = damageTransform.Get();
    damageText.Fill(gameObject().runtime(), damageTextPrefab, count,
                    point ? &point->transform() : &transform(),
                    [](DamageText& text) { text._Reset(); });
    number = 0;
}

void HealthBar::ShowDamage(int damage) {
    const GameObject* at = damageTransform.Get();
    const Vec3 position = at ? at->transform().Position() : vec3::zero;
    const float r = Random::Range(-randomXOffset, randomXOffset);
    if (DamageText* text = NextNumber()) {
        text->Spawn({position.x + r, position.y, position.z}, Space::Self, damage, damageColor,
                    minusStr);
    }
}

void HealthBar::ShowHeal(int value) {
    const GameObject* at = damageTransform.Get();
    const Vec3 position = at ? at->transform().Position() : vec3::zero;
    if (DamageText* text = NextNumber()) {
        text->Spawn(position, Space::Self, value, healColor, plusStr);
    }
}

DamageText* HealthBar::NextNumber() {
    // Damage and heal numbers share one rotation through the pool; one still rising when
    // its turn comes again is taken over.
    number = number + 1 < static_cast<int>(damageText.Size()) ? number + 1 : 0;
    return damageText.Take();
}

}  // namespace gw
