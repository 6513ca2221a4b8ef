#include "world/DamageText.h"

#include <algorithm>
#include <array>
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
    startY_ = position.y;
    space = relativeTo;
    if (space == Space::Self) {
        MakeRoom(position);
    }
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

void DamageText::MakeRoom(Vec3 position) {
    const Label* label = damageText.Get();
    const Transform* parent = transform().Parent();
    if (!label || !parent) {
        return;
    }
    // The live siblings above this one's place, lowest first; a HUD keeps a handful.
    std::array<DamageText*, 16> above{};
    size_t count = 0;
    for (Transform* child : parent->Children()) {
        DamageText* other = child->gameObject().GetComponent<DamageText>();
        if (!other || other == this || !child->gameObject().ActiveSelf() ||
            other->space != Space::Self || child->Position().y < position.y ||
            count == above.size()) {
            continue;
        }
        size_t at = count++;
        for (; at > 0 && above[at - 1]->transform().Position().y > child->Position().y; --at) {
            above[at] = above[at - 1];
        }
        above[at] = other;
    }
    // Each clears the one below it by a line; they go on rising from there.
    float floor = position.y;
    for (size_t i = 0; i < count; ++i) {
        Transform& t = above[i]->transform();
        Vec3 p = t.Position();
        p.y = std::max(p.y, floor + label->fontSize);
        if (above[i]->RoseTooFar(p.y)) {
            above[i]->_Reset();  // pushed further than it may rise: it goes out early
            continue;
        }
        t.SetPosition(p);
        floor = p.y;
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
    if (timer > hideTime || RoseTooFar(transform().Position().y)) {
        gameObject().SetActive(false);
    }
}

}  // namespace gw
