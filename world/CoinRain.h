#pragma once
// Coins falling over the chest screen while a chest is open. It runs on real time (the
// battle's time stands still behind the screen): each coin falls at `speed` canvas units
// per second and starts again at the top when it leaves the bottom of `height`.
//
// Usage (the builder lays the coins out and hands them over):
//   rain.coins = {coin0, coin1, ...}; rain.height = 720; rain.speed = 420;

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/ui/RectTransform.h"

namespace gw {

class CoinRain : public Component {
  public:
    std::vector<Handle<RectTransform>> coins;  // anchored at the top of the area, y down
    float height = 700.0f;
    float speed = 400.0f;

    void OnFrame() override;
};

}  // namespace gw
