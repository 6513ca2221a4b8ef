#pragma once
// The lobby's turning background: a ring of segments on the `rotator`, which turns slowly
// about its own x axis. Each time the turn since the last change passes 45 degrees, the
// next segment is placed a quarter turn past the current one and both indices move on, so
// a handful of segments shows an endless world.
//
// Usage (the scene builder):
//   auto& world = ring.AddComponent<LobbyWorld>();
//   world.planes = {segment0, segment1, segment2, segment3};

#include <cstdint>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class LobbyWorld : public Component {
  public:
    std::vector<Handle<GameObject>> planes;  // the segments, used in turn
    Handle<GameObject> rotator;              // at creation: this component's object
    float speed = 1.3f;                      // degrees per second
    float angle = 0.0f;                      // since the last segment change, in (-45, 45]
    int32_t curPlane = 0;
    int32_t nextPlane = 1;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace gw
