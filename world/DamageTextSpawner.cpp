#include "world/DamageTextSpawner.h"

#include "core/GlobalVar.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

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
        text->Spawn(point + StackOffset(position), Space::World, damage, icon, color);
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

Vec3 DamageTextSpawner::StackOffset(Vec3 position) {
    if (stackRows <= 1) {
        return vec3::zero;
    }
    const double now = Time::GameTime();
    int row = 0;
    RecentTarget* slot = nullptr;
    for (RecentTarget& target : recent_) {
        const float dx = target.position.x - position.x, dz = target.position.z - position.z;
        if (now - target.time <= stackWindow && dx * dx + dz * dz <= stackRadius * stackRadius) {
            slot = &target;
            row = target.hits % stackRows;
            ++target.hits;
            break;
        }
    }
    if (!slot) {
        slot = &*std::min_element(
            recent_.begin(), recent_.end(),
            [](const RecentTarget& a, const RecentTarget& b) { return a.time < b.time; });
        slot->hits = 1;
    }
    // Follows the enemy as it is knocked back, so a burst stays one stack.
    slot->position = position;
    slot->time = now;
    if (row == 0) {
        return vec3::zero;
    }
    // Rows climb the screen, alternating right and left of the first number, so two rows
    // never share a line and neighbours never share a column.
    const float side = row % 2 == 1 ? 1.0f : -1.0f;
    const Vec2 step{stackStep.x * side, stackStep.y * static_cast<float>(row)};
    const Camera* camera = Camera::Main();
    if (!camera) {
        return {step.x, step.y, 0.0f};
    }
    const Quat facing = camera->transform().Rotation();
    return facing * vec3::right * step.x + facing * vec3::up * step.y;
}

}  // namespace gw
