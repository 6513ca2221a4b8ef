#pragma once
// A chest dropped by a boss that is not the last one: collecting it opens the chest
// screen.

#include "player/PickUpObject.h"

namespace gw {

class Chest : public PickUpObject {
  public:
    void Spawn(Vec3 position);
    void Collect() override;
};

}  // namespace gw
