#pragma once
// The bot over whole runs, lobby to lobby: in the lobby it spends the bank, presses BATTLE,
// plays the battle with Autoplay (which presses continue at the end panel), and once the
// lobby is back it prints the run's JSON line and starts the next run, until `runs` are
// played. Every press goes through the frame's InputRecord, like a player's.
//
// The spending rule, at every visit of the lobby: while the bank pays for one, buy the
// cheapest of the next level of the gun being played (its unlock while it is locked) and
// the next level of each talent; a tie goes to the gun, then to the talent first in the
// panel. Each purchase is a press on the panel's own buttons: ARMORY, the gun's card, its
// Buy, Back; or TALENTS, the talent's card, Buy, Back.
//
// Each line also holds what the process holds (SoakCounts) at two moments every run has:
// "lobby", when BATTLE is pressed, and "battle", the battle's first frame; a soak of many
// runs in one process reads its leaks from them.
//
// Usage (the app's frame loop):
//   RunBot bot(runtime, 3, seed, -1, out,
//              [&] { return TakeSoakCounts(runtime, &physics, &mixer); });
//   bot.BeforeFrame(record);  runtime.Frame(dt);  if (bot.AfterFrame()) stop;
//   bot.Finish(hash);         // the line of a run the frame limit cut short

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/SoakCounts.h"

namespace gw {

class Autoplay;
class GameObject;
class Runtime;
struct InputRecord;

class RunBot {
  public:
    // `gun`: the Weapon to play every run with (--gun), or -1 for the one chosen in the save.
    // `counter`: the process's holdings for the lines; without one they hold none.
    RunBot(Runtime& runtime, int runs, uint32_t seed, int gun, std::ostream& out,
           std::function<SoakCounts()> counter = {});
    ~RunBot();
    RunBot(const RunBot&) = delete;
    RunBot& operator=(const RunBot&) = delete;

    void BeforeFrame(InputRecord& record);
    // True once every run was played and the last line printed.
    bool AfterFrame();
    // Prints the line of a run still under way (the frame limit); nothing otherwise.
    void Finish();

    int RunsReported() const { return reported_; }

  private:
    enum class Phase { Lobby, Battle, Done };
    // The press of one lobby purchase, as the taps it takes; false when nothing is
    // affordable.
    bool PlanPurchase();
    // Chooses the gun asked for: its card when it is unlocked; a locked one is carried
    // as the command line always has (a test of a gun the save does not own yet).
    bool PlanGunChoice();
    void EnterBattle();
    void Report();

    Runtime& runtime_;
    int runs_;
    uint32_t seed_;
    std::ostream& out_;
    Phase phase_ = Phase::Lobby;
    std::unique_ptr<Autoplay> battle_;
    // The next presses: each finds its object when its turn comes (a panel opens first).
    std::deque<std::function<GameObject*()>> taps_;
    int wait_ = 0;  // frames before the next press, for a panel or a fade to settle
    int gunAsked_ = -1;
    int run_ = 1;
    int purchases_ = 0;
    int32_t bankAtStart_ = 0;  // in this lobby visit
    int reported_ = 0;
    bool battlePressed_ = false;
    bool gunChosen_ = false;
    std::string startTalents_, startGuns_, gun_;
    std::chrono::steady_clock::time_point runStart_;
    std::function<SoakCounts()> counter_;
    SoakCounts lobbyNow_, battleNow_;  // of the run under way
};

}  // namespace gw
