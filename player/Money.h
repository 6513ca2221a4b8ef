#pragma once
// A coin dropped by a killed enemy: it carries the enemy's money and experience to the
// character's vitals when it is collected.

#include <cstdint>

#include "player/PickUpObject.h"

namespace gw {

class Money : public PickUpObject {
  public:
    int32_t money = 0;
    int32_t experience = 0;

    // Lies on the floor under `position` (its height is replaced by a small random one so
    // coins do not flicker into each other) with a random turn.
    void Spawn(Vec3 position, int32_t money, int32_t experience);
    void Collect() override;
};

}  // namespace gw
