#include "world/LevelScrolling.h"

#include "core/GlobalVar.h"
#include "player/Player.h"

namespace gw {

void LevelScrolling::SetTileSize(float size) {
    sizePlatform = size;
    sizeThreePlatform = size * static_cast<float>(maxLinePlatforms);
}

void LevelScrolling::OnFrame() {
    const Player* player = Player::instance.Get();
    if (!player) {
        return;
    }
    const Vec3 p = player->CurrentPosition();
    if (GameObject* carried = movingWithPlayer.Get()) {
        carried->transform().SetPosition(p);
    }
    // Strict comparisons against a band two tiles wide: walking back and forth across a
    // threshold shifts once, not every frame. The centre is cut to a whole number, which
    // changes nothing for whole tile sizes.
    const auto cx =
        static_cast<float>(static_cast<int32_t>(sizePlatform * static_cast<float>(verticalModif)));
    if (p.x > cx + sizePlatform) {
        ++verticalModif;
        PlatformsMoveTo(Direction::Right);
    } else if (p.x < cx - sizePlatform) {
        --verticalModif;
        PlatformsMoveTo(Direction::Left);
    }
    const auto cz = static_cast<float>(
        static_cast<int32_t>(sizePlatform * static_cast<float>(horizontalModif)));
    if (p.z > cz + sizePlatform) {
        ++horizontalModif;
        PlatformsMoveTo(Direction::Up);
    } else if (p.z < cz - sizePlatform) {
        --horizontalModif;
        PlatformsMoveTo(Direction::Down);
    }
}

void LevelScrolling::PlatformsMoveTo(Direction direction) {
    // Moving forward lifts the line the index names and then advances it; moving back
    // steps the index first, so it names the front line that jumps to the rear.
    switch (direction) {
        case Direction::Up:
            MoveLine(horizontal[static_cast<size_t>(lastIndexH)], {0.0f, 0.0f, sizeThreePlatform});
            GlobalVar::NextCounter(lastIndexH, maxLinePlatforms);
            break;
        case Direction::Right:
            MoveLine(vertical[static_cast<size_t>(lastIndexV)], {sizeThreePlatform, 0.0f, 0.0f});
            GlobalVar::NextCounter(lastIndexV, maxLinePlatforms);
            break;
        case Direction::Down:
            GlobalVar::PreviousCounter(lastIndexH, maxLinePlatforms);
            MoveLine(horizontal[static_cast<size_t>(lastIndexH)], {0.0f, 0.0f, -sizeThreePlatform});
            break;
        case Direction::Left:
            GlobalVar::PreviousCounter(lastIndexV, maxLinePlatforms);
            MoveLine(vertical[static_cast<size_t>(lastIndexV)], {-sizeThreePlatform, 0.0f, 0.0f});
            break;
    }
}

void LevelScrolling::MoveLine(const std::array<int32_t, 3>& line, Vec3 delta) {
    for (int32_t index : line) {
        if (GameObject* tile = platgorms[static_cast<size_t>(index)].Get()) {
            tile->transform().Translate(delta);
        }
    }
}

}  // namespace gw
