#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/player/PlayerTestSupport.h"
#include "platform/content/Content.h"
#include "platform/render/Camera.h"
#include "player/Player.h"
#include "scenes/BattleContent.h"
#include "world/LevelScrolling.h"

namespace gw {
namespace {

// The shipped floor and camera: nine tiles of the content's size laid out as the battle
// lays them, a hub the test moves, and the battle's camera following it. Created in the
// battle's order (hub, floor, camera), so in a frame the floor shifts before the camera
// follows, as in the game.
struct Battlefield {
    explicit Battlefield(Runtime& runtime, const FloorContent& content) {
        Runtime::BuildScope scope(runtime);
        player = &runtime.CreateObject("Player").AddComponent<Player>();
        scrolling = &runtime.CreateObject("Floor").AddComponent<LevelScrolling>();
        scrolling->SetTileSize(content.tileSize);
        for (int i = 0; i < 9; ++i) {
            GameObject& tile = runtime.CreateObject("Tile");
            tile.transform().SetPosition({static_cast<float>(i % 3 - 1) * content.tileSize, 0.0f,
                                          static_cast<float>(1 - i / 3) * content.tileSize});
            scrolling->platgorms[static_cast<size_t>(i)] = tile;
        }
        camera = &runtime.CreateObject("Camera").AddComponent<Camera>();
        camera->target = player->gameObject();
        camera->offset = content.cameraOffset;
        camera->fieldOfView = content.cameraFieldOfView;
        camera->referenceAspect = content.cameraReferenceAspect;
        camera->SnapToTarget();
    }

    bool OnFloor(Vec3 p) const {
        const float half = scrolling->sizePlatform * 0.5f;
        for (const Handle<GameObject>& tile : scrolling->platgorms) {
            const Vec3 c = tile->transform().Position();
            if (std::abs(p.x - c.x) <= half && std::abs(p.z - c.z) <= half) {
                return true;
            }
        }
        return false;
    }
    // How far `p` lies inside the square the nine tiles make (negative: outside it).
    float Margin(Vec3 p) const {
        Vec3 centre{0.0f};
        for (const Handle<GameObject>& tile : scrolling->platgorms) {
            centre += tile->transform().Position() / 9.0f;
        }
        const float half = scrolling->sizePlatform * 1.5f;
        return half - std::max(std::abs(p.x - centre.x), std::abs(p.z - centre.z));
    }

    Player* player;
    LevelScrolling* scrolling;
    Camera* camera;
};

struct Aspect {
    const char* name;
    float value;
};
constexpr Aspect kAspects[] = {
    {"9:16", 9.0f / 16.0f}, {"9:21", 9.0f / 21.0f}, {"3:4", 3.0f / 4.0f}, {"16:9", 16.0f / 9.0f}};

FloorContent ShippedFloor() {
    FloorContent content;
    std::string error;
    EXPECT_TRUE(LoadFloorContent(ContentPath("floor.json"), content, error)) << error;
    return content;
}

// Checks the camera's view of the ground at every aspect: the four corners and points
// along the edges between them lie on a tile. Returns the smallest corner margin.
float CheckView(const Battlefield& field, const std::string& where) {
    float smallest = 1e30f;
    for (const Aspect& aspect : kAspects) {
        std::array<Vec3, 4> corners;
        if (!field.camera->GroundFootprint(aspect.value, 0.0f, corners)) {
            ADD_FAILURE() << where << ", " << aspect.name
                          << ": the view reaches past the far clip or the horizon";
            continue;
        }
        for (size_t i = 0; i < 4; ++i) {
            smallest = std::min(smallest, field.Margin(corners[i]));
            for (int k = 0; k < 8; ++k) {
                const Vec3 p = Lerp(corners[i], corners[(i + 1) % 4], static_cast<float>(k) / 8.0f);
                if (!field.OnFloor(p)) {
                    ADD_FAILURE() << where << ", " << aspect.name << ": the ground at (" << p.x
                                  << ", " << p.z << ") is in view but no tile lies under it";
                    return smallest;
                }
            }
        }
    }
    return smallest;
}

// Walks the hub to `to` a step each frame, checking the view after every frame.
float WalkAndCheck(Battlefield& field, playertest::World& world, Vec3 to, float step,
                   bool snapCamera) {
    float smallest = 1e30f;
    Vec3 at = field.player->transform().Position();
    while (true) {
        const Vec3 gap = to - at;
        const float length = Length(gap);
        at = length <= step ? to : at + gap * (step / length);
        field.player->transform().SetPosition(at);
        world.Step();
        if (snapCamera) {
            field.camera->SnapToTarget();
        }
        smallest = std::min(smallest, CheckView(field, "at (" + std::to_string(at.x) + ", " +
                                                           std::to_string(at.z) + ")"));
        if (::testing::Test::HasFailure() || at == to) {
            return smallest;
        }
    }
}

TEST(FloorCoverage, TheWholeViewLiesOnTheTilesAtEveryPositionAndAspect) {
    const FloorContent content = ShippedFloor();
    const float s = content.tileSize;
    const struct {
        const char* name;
        std::vector<Vec3> route;
        float step;  // units per frame
    } cases[] = {
        {"at the start", {{0, 0, 0}}, 1.0f},
        {"a tile out, just before and after each shift",
         {{s - 0.01f, 0, 0}, {s + 0.01f, 0, 0}, {-s - 0.01f, 0, 0}, {0, 0, s + 0.01f}},
         1.0f},
        {"diagonal crossings of tile corners",
         {{s + 0.01f, 0, s + 0.01f},
          {-s - 0.01f, 0, -s - 0.01f},
          {2 * s + 0.01f, 0, -2 * s - 0.01f},
          {0, 0, 0}},
         0.7f},
        {"back and forth over a border", {{s + 1, 0, 0}, {s - 1, 0, 0}, {s + 1, 0, 0}}, 0.3f},
        {"10,000 units right", {{10000, 0, 0}}, 5.0f},
        {"10,000 units down", {{0, 0, -10000}}, 5.0f},
        {"10,000 units along a diagonal and back across it",
         {{-7071, 0, 7071}, {-7071 + 2 * s, 0, 7071 - 3 * s}},
         5.0f},
    };
    float smallest = 1e30f;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        playertest::World world;
        Battlefield field(world.runtime, content);
        for (Vec3 p : k.route) {
            smallest = std::min(smallest, WalkAndCheck(field, world, p, k.step, true));
        }
    }
    RecordProperty("smallestMarginUnits", std::to_string(smallest));
    EXPECT_GT(smallest, 0.0f);
}

// The camera trails the character; at a sprint and with turns about, the view it shows
// still lies on the tiles.
TEST(FloorCoverage, TheTrailingCameraStaysOverTheFloorAtASprint) {
    const FloorContent content = ShippedFloor();
    const float s = content.tileSize;
    playertest::World world;
    Battlefield field(world.runtime, content);
    const float sprint = 12.0f * world.runtime.clock().fixedDeltaTime;  // three times the walk
    for (Vec3 p : {Vec3{3 * s + 0.5f, 0, 0}, Vec3{-s - 0.5f, 0, 2 * s + 0.5f},
                   Vec3{-s + 10, 0, -s - 0.5f}, Vec3{0, 0, 0}}) {
        WalkAndCheck(field, world, p, sprint, false);
    }
}

}  // namespace
}  // namespace gw
