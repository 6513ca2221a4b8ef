#pragma once
// The autoplay bot: plays one battle through the same joystick axes a player uses, as fast
// as the machine allows, and reports it as one JSON line.
//
// It steers from the game's own state only (the character's position, the registry's
// enemies, the coin pool), so a seeded run repeats exactly: it strafes around the nearest
// crowd, keeping it inside the arms' sight fans while drifting away from it, and goes for
// coins when nothing is close.
//
// When the battle ends it waits for the end panel, presses its continue button as a player
// would and is done once the lobby is back (or, should no panel come, a while after the end).
//
// Usage (the app's frame loop):
//   Autoplay bot("shotgun");
//   bot.Start(runtime);                 // after the battle scene was loaded
//   for (...) { bot.BeforeFrame(record); runtime.Frame(dt); if (bot.AfterFrame()) break; }
//   std::cout << bot.ReportJson(seed, wallSeconds, BattleStateHashHex()) << "\n";

#include <cstdint>
#include <string>

#include "platform/math/Vector.h"

namespace gw {

class Runtime;
class GameObject;
struct InputRecord;

struct AutoplayStats {
    std::string result = "running";  // "complete", "failed", or "running" at the frame limit
    float levelTime = 0.0f;          // the level clock, seconds
    int32_t kills = 0;
    int32_t characterLevel = 1;
    int32_t money = 0;  // collected in this battle
    int64_t frames = 0;
    int32_t peakEnemies = 0;
    int32_t cardsTaken = 0;
    float firstLevelUp = -1.0f;    // the level clock at the first level-up; -1: none yet
    std::string abilities = "{}";  // taken, with levels, as last seen while the character lived
};

class Autoplay {
  public:
    explicit Autoplay(std::string gunName);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Listens for the end of the battle in the loaded scene.
    void Start(Runtime& runtime);
    // Writes the coming frame's input into `record`: the stick, card and chest keys, the
    // continue press; so a recorded bot run holds every input it gave.
    void BeforeFrame(InputRecord& record);
    // Counts the frame; true once the battle is over and the bot is back in the lobby.
    bool AfterFrame();

    const AutoplayStats& Stats() const { return stats_; }
    // The state hash as the battle ended; the hash of now while it runs.
    std::string EndHash() const;
    // `stateHash`: the state hash to report when the bot saw no end of a battle (the frame
    // limit); otherwise the battle's hash as it ended is reported.
    std::string ReportJson(uint32_t seed, double wallSeconds, const std::string& stateHash) const;

    // The steering of one frame, from the character's position (exposed for tests).
    Vec2 Steer() const;

  private:
    // After the end: presses continue once the end panel shows; true back in the lobby.
    bool LeaveBattle();
    void OpenChest(InputRecord& record);

    Runtime* runtime_ = nullptr;
    std::string endHash_;
    int32_t framesSinceEnd_ = 0;
    bool pressedContinue_ = false;
    std::string gun_;
    AutoplayStats stats_;
    uint64_t abilitiesSignature_ = 0;  // of the levels stats_.abilities was built from
    bool complete_ = false;
    bool failed_ = false;
    bool strafeLeft_ = true;
    int32_t stuckFrames_ = 0;
    int pressedCard_ = -1;       // a card key held down for one frame
    bool pressedChest_ = false;  // Enter held down for one frame on the chest screen

    void TakeCard(InputRecord& record);
    bool wantContinue_ = false;

    friend class AutoplayProbe;
};

// The stick deflection that reads as `axes` through the stick's dead zone.
Vec2 StickFor(Vec2 axes);
// A press and release on the centre of UI object `object`, in canvas units, added to
// `record`; false when it is not laid out on an active screen canvas.
bool TapInto(InputRecord& record, const GameObject& object);

}  // namespace gw
