/*
 * Turns a sound cue into its content name by using the enum value as a table index, so the names
 * must keep the order of Sfx.
 */
#include "core/Sounds.h"

#include <array>

namespace gw {

const char* SfxName(Sfx sfx) {
    static constexpr std::array<const char*, kSfxCount> kNames = {
        "pistolShot",  "buddyShot",  "shotgunShot", "crossbowShot", "hit",           "criticalHit",
        "burn",        "enemyDeath", "coin",        "chest",        "levelUp",       "cardPick",
        "bossWarning", "playerHurt", "shieldBreak", "death",        "levelComplete", "buttonPress"};
    const auto i = static_cast<size_t>(sfx);
    // A negative value becomes a huge index in the cast, so this one test covers both ends.
    return i < kSfxCount ? kNames[i] : "unknown";
}

}  // namespace gw
