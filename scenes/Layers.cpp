/*
 * Names the battle's layers, then rewrites the collision matrix in two passes, clearing all pairs
 * before switching on the few that meet, so earlier settings can't leak through.
 */
#include "scenes/Layers.h"

#include <utility>

namespace gw::layers {

void ConfigureBattleLayers(PhysicsLayers& layers) {
    layers.SetName(Character, "Character");
    layers.SetName(Enemy, "Enemy");
    layers.SetName(Pickup, "Pickup");
    layers.SetName(Magnet, "Magnet");
    layers.SetName(Projectile, "Projectile");
    layers.SetName(Ability, "Ability");
    layers.SetName(Respawn, "Respawn");
    for (int a = 0; a < kLayerCount; ++a) {
        // Starting at a takes (8, 9) but not (9, 8), so an unordered pair is cleared once, a layer
        // with itself included.
        for (int b = a; b < kLayerCount; ++b) {
            layers.SetCollides(a, b, false);
        }
    }
    constexpr std::pair<int, int> kMeets[] = {
        {Default, Default}, {Default, Character}, {Default, Enemy}, {Character, Character},
        {Character, Enemy}, {Enemy, Enemy},       {Pickup, Magnet}, {Projectile, Enemy},
        {Ability, Enemy},   {Respawn, Enemy},
    };
    for (const auto& [a, b] : kMeets) {
        layers.SetCollides(a, b, true);
    }
}

}  // namespace gw::layers
