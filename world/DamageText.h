#pragma once
// One floating number: a label (and a small icon) that pops up, rises for a moment and
// hides itself. Pooled numbers are re-spawned in place, never created during a battle.
//
// World space: the number rises straight up in world units (enemy hits, on a world
// canvas). Self space: it rises along its own up axis in its parent's units (the HUD's
// numbers, on the screen canvas). A self-space number pushes up its live siblings that
// would overlap it, so a burst of hits stacks instead of printing one number over another.
//
// Usage:
//   number.Spawn(point, Space::World, 37, icons[1], colour);   // icon form
//   number.Spawn(point, Space::Self, 37, colour, "-");          // text form: "-37"

#include <limits>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace gw {

enum class Space { World, Self };

class DamageText : public Component {
  public:
    Handle<Label> damageText;
    Handle<Image> iconTypeDamage;
    float timer = 0.0f;
    float hideTime = 0.75f;  // seconds
    float speed = 1.0f;      // units per second
    Space space = Space::World;
    // A number that rises or is pushed further than this above where it appeared goes out
    // early, so a quick run of a HUD's hits never climbs into what lies above its row.
    float maxRise = std::numeric_limits<float>::infinity();

    // Text form: the label reads `text` followed by the number; an empty text adds nothing.
    // The icon is left as it was.
    void Spawn(Vec3 position, Space relativeTo, int damage, Color color, std::string_view text);
    // Icon form: the label is the bare number and the icon shows `icon` (a sprite name).
    void Spawn(Vec3 position, Space relativeTo, int damage, const std::string& icon, Color color);
    // Hides the number.
    void _Reset();

    void OnFrame() override;

  private:
    void Show(Vec3 position, Space relativeTo, int damage, Color color, std::string_view prefix);
    // Lifts the live numbers beside this one that would overlap it, each a line above the
    // one below, so quick hits read "-4" over "-4", not "=4".
    void MakeRoom(Vec3 position);
    bool RoseTooFar(float y) const { return y - startY_ > maxRise; }

    float startY_ = 0.0f;
};

}  // namespace gw
