#pragma once
// The battle's pool of floating damage numbers for hits on enemies. Each hit takes the
// number used longest ago (even one still rising), colours it by the size and kind of the
// damage, gives it the kind's icon and places it beside the enemy at a fixed height.
//
// Usage (the battle set-up, then an enemy's damage intake):
//   spawner.count = 60; spawner.damageTextPrefab = numberTemplate;
//   spawner.colors = {...4...}; spawner.icons = {...3...};
//   spawner.Init();
//   spawner.Spawn(enemyPosition, 37, TypeDamage::Default);

#include <array>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Template.h"
#include "platform/runtime/TemplatePool.h"
#include "world/DamageText.h"

namespace gw {

class DamageTextSpawner : public Component {
  public:
    int count = 0;
    Template damageTextPrefab;
    std::vector<Color> colors;             // four used, see TextColor
    std::vector<std::string> icons;        // sprite names, one per TypeDamage value
    TemplatePool<DamageText> damageTexts;  // the front is the number used longest ago
    const float offsetText = 0.5f;         // largest sideways and depth scatter, world units
    const float yPosText = 1.5f;           // world height of every enemy number

    // Hits on one enemy in quick succession (a shotgun's pellets, a saw and a bullet) would
    // print their numbers over one another, and "-4" over "-4" reads "=4". Each further
    // hit within `stackWindow` seconds of the last one on the same spot (within
    // `stackRadius`) is lifted one more row of `stackStep` (camera right, camera up, world
    // units), alternating sides, for `stackRows` rows before it starts again at the
    // bottom. One row (the default) places every number as it lands.
    float stackWindow = 0.3f;
    float stackRadius = 0.35f;
    Vec2 stackStep{0.0f, 0.0f};
    int stackRows = 1;

    // Builds the pool once per battle, before any hit.
    void Init();
    void Spawn(Vec3 position, int damage, TypeDamage typeDamage);

    // Ordinary hits are coloured by size; critical and fire hits keep the first colour.
    Color TextColor(int damage, TypeDamage typeDamage) const;

  private:
    Vec3 RandomTextPosition(Vec3 position) const;
    // The lift of this hit's number above the others on the same enemy.
    Vec3 StackOffset(Vec3 position);

    struct RecentTarget {
        Vec3 position{0.0f};
        double time = -1e9;
        int hits = 0;
    };
    std::array<RecentTarget, 16> recent_{};  // the spots hit lately; the oldest is re-used
};

}  // namespace gw
