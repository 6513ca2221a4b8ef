#include "world/DamageTextSpawner.h"

#include "core/GlobalVar.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"

namespace gw {

void DamageTextSpawner::Init() {
    damageTexts.Fill(gameObject().runtime(), damageTextPrefab, count, &transform(),
                     [](DamageText& text) { text._Reset(); });
}

void DamageTextSpawner::Spawn(Vec3 position, int damage, TypeDamage typeDamage) {
    const Vec3 point = RandomTextPosition(position);
    DamageText* text = damageTexts.Take();
    const std::string& icon = icons[static_cast<size_t>(GlobalVar::IntValue(typeDamage))];
    const Color color = TextColor(damage, typeDamage);
    if (text) {
        text->Spawn(point, Space::World, damage, icon, color);
    }
}

Color DamageTextSpawner::TextColor(int damage, TypeDamage typeDamage) const {
    // Critical and fire hits are told apart by their icon, so they keep the first colour.
    if (typeDamage != TypeDamage::Default || damage < 40) {
        return colors[0];
    }
    if (damage < 80) {
        return colors[1];
    }
    if (damage < 120) {
        return colors[2];
    }
    return colors[3];
}

Vec3 DamageTextSpawner::RandomTextPosition(Vec3 position) const {
    // The draws alternate between the two generators in this order, so a seeded battle
    // places its numbers the same way every time.
    const int32_t a = GlobalVar::Random(0, 2);
    const float r1 = Random::Range(0.0f, offsetText);
    const int32_t c = GlobalVar::Random(0, 2);
    const float r2 = Random::Range(0.0f, offsetText);
    return {a == 0 ? position.x - r1 : position.x + r1, yPosText,
            c == 0 ? position.z - r2 : position.z + r2};
}

}  // namespace gw
