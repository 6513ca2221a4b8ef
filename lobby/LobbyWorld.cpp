/*
 * Adds up the turn made each frame and, once it passes the threshold, turns the next segment
 * relative to the current one before turning the rotator.
 */
#include "lobby/LobbyWorld.h"

#include "core/GlobalVar.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Time.h"

namespace gw {

void LobbyWorld::OnCreate() {
    rotator = &gameObject();
    curPlane = 0;
    nextPlane = 1;
}

void LobbyWorld::OnFrame() {
    const float step = speed * Time::DeltaTime();
    angle += step;
    const auto count = static_cast<int32_t>(planes.size());
    if (angle > 45.0f) {
        // Subtracting 90 keeps the overshoot: 45.5 becomes -44.5, so the next change comes after a
        // further quarter turn.
        angle -= 90.0f;
        GameObject* current = count > 0 ? planes[static_cast<size_t>(curPlane)].Get() : nullptr;
        GameObject* next = count > 0 ? planes[static_cast<size_t>(nextPlane)].Get() : nullptr;
        if (current && next) {
            next->transform().SetRotation(current->transform().Rotation() *
                                          AngleAxis(90.0f, vec3::right));
        }
        if (count > 0) {
            // Moved on after the placement above, which still needs the old pair.
            GlobalVar::NextCounter(curPlane, count);
            GlobalVar::NextCounter(nextPlane, count);
        }
    }
    if (GameObject* turning = rotator.Get()) {
        turning->transform().Rotate({-step, 0.0f, 0.0f});
    }
}

}  // namespace gw
