#include "player/Chest.h"

#include "core/Sounds.h"
#include "platform/runtime/Transform.h"

namespace gw {

void Chest::Spawn(Vec3 position) {
    PickUpObject::Spawn();
    transform().SetPosition(position);
}

void Chest::Collect() {
    Hide();
    Sounds::Play(Sfx::Chest);
    // The chest screen joins here: Show() on the levelChest the character's vitals hold.
}

}  // namespace gw
