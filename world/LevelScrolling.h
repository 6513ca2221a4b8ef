#pragma once
// The endless floor: a square of three by three tiles kept centred on the character.
// When the character gets more than one tile away from the square's centre along x or z,
// the row or column furthest behind it jumps over to the front. Nine tiles serve the whole
// battle; nothing is created or destroyed. It also carries one object along with the
// character.
//
// The scene lays the tiles out as the index tables say (x right, z forward, the middle
// tile 4 at the character's start; s is the tile size):
//   z = +s:  0 1 2
//   z =  0:  3 4 5
//   z = -s:  6 7 8
//
// The character can get one tile away from the square's centre before it shifts, so the
// floor always reaches half a tile beyond the character on every side, and no further for
// sure: the tile size must be at least twice the farthest the camera sees from the
// character on the ground. The scene sets it from content (SetTileSize).
//
// Usage:
//   scrolling.platgorms = {tile0, ..., tile8};
//   scrolling.movingWithPlayer = spawnRing;

#include <array>
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"

namespace gw {

enum class Direction { Up = 0, Right = 1, Down = 2, Left = 3 };

class LevelScrolling : public Component {
  public:
    Handle<GameObject> movingWithPlayer;
    std::array<Handle<GameObject>, 9> platgorms;
    // Rows (equal z) from the rear row up, and columns (equal x) from the left column on.
    // Lifting a whole row keeps every tile's column and vice versa, so the tables stay
    // true however the tiles move; only the two "last" indices travel.
    const std::array<std::array<int32_t, 3>, 3> horizontal{{{6, 7, 8}, {3, 4, 5}, {0, 1, 2}}};
    const std::array<std::array<int32_t, 3>, 3> vertical{{{0, 3, 6}, {1, 4, 7}, {2, 5, 8}}};
    int32_t horizontalModif = 0;  // tiles the centre has moved along z
    int32_t verticalModif = 0;    // tiles the centre has moved along x
    int32_t lastIndexH = 0;       // the rearmost row
    int32_t lastIndexV = 0;       // the leftmost column
    float sizePlatform = 25.0f;
    float sizeThreePlatform = 75.0f;  // always maxLinePlatforms tiles
    const int32_t maxLinePlatforms = 3;

    // Before the first frame: the edge of one tile and, with it, of the whole square.
    void SetTileSize(float size);

    void OnFrame() override;

  private:
    void PlatformsMoveTo(Direction direction);
    void MoveLine(const std::array<int32_t, 3>& line, Vec3 delta);
};

}  // namespace gw
