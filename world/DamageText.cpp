#include "world/DamageText.h"

#include <charconv>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace gw {

void DamageText::Spawn(Vec3 position, Space relativeTo, int damage, Color color,
                       std::string_view text) {
    Show(position, relativeTo, damage, color, text);
}

void DamageText::Spawn(Vec3 position, Space relativeTo, int damage, const std::string& icon,
                       Color color) {
    Show(position, relativeTo, damage, color, {});
    if (Image* image = iconTypeDamage.Get()) {
        image->sprite = icon;
    }
}

void DamageText::_Reset() {
    gameObject().SetActive(false);
}

void DamageText::Show(Vec3 position, Space relativeTo, int damage, Color color,
                      std::string_view prefix) {
    timer = 0.0f;
    gameObject().SetActive(true);
    transform().SetPosition(position);
    space = relativeTo;
    if (Label* label = damageText.Get()) {
        // Built in a small buffer: a number and a one-character sign stay within the short
        // string storage, so a hit does not reach the heap.
        char digits[16];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, damage);
        (void)ec;
        std::string value;
        value.reserve(prefix.size() + static_cast<size_t>(end - digits));
        value.append(prefix);
        value.append(digits, end);
        label->SetText(std::move(value));
        label->SetColor(color);
    }
}

void DamageText::OnFrame() {
    const float dt = Time::DeltaTime();
    const float rise = speed * dt;
    if (space == Space::World) {
        transform().Translate(vec3::up * rise);
    } else {
        transform().Translate(transform().TransformDirection(vec3::up) * rise);
    }
    timer += dt;
    if (timer > hideTime) {
        gameObject().SetActive(false);
    }
}

}  // namespace gw
