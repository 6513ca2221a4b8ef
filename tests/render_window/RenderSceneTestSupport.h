#pragma once
// A small scene that shows everything the window backend draws: each mesh kind, a lit
// crowd with blob shadows, a world-space damage number, and a HUD of filled bars and
// coloured text. The screenshot test checks its pixels; the positions it exposes say
// where to look.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"

namespace gw::testscene {

inline const Color kGround = Color::FromBytes(96, 140, 88);
inline const Color kSky = Color::FromBytes(140, 184, 220);

struct KindSample {
    MeshKind kind;
    Color color;
    Vec3 position;  // a point on its lit top
};

struct Scene {
    Camera* camera = nullptr;
    std::vector<KindSample> kinds;
    std::vector<Vec3> crowd;  // head positions
    Vec3 damageNumber{0.0f};
    Vec3 laserPoint{0.0f};  // on the laser, clear of other objects
    Color laserColor;
    Vec3 sparks{0.0f};  // the particle emitter
};

// The camera follows an object at the origin from the game's usual angle.
Scene BuildShowcase(Runtime& runtime);
// A HUD like the battle's: two filled bars, a panel, coloured labels. `screen` is the
// drawable size, used to place nothing but to keep the reference portrait layout honest.
void BuildHud(Runtime& runtime);
// `count` enemies of a body, a head and two eyes, in a square block, with blob shadows.
void BuildCrowd(Runtime& runtime, int count, Vec3 centre, float spacing,
                std::vector<Vec3>* heads = nullptr);

}  // namespace gw::testscene
