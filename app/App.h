#pragma once
// The game as one object whose frame is one re-entrant Tick(): the desktop drives it from a
// thin pacing loop (RunGame), a browser's main loop or a replay from their own.
//
// A Tick: the input source fills this frame's InputRecord (never waiting for an event) →
// the runtime's frame applies it first (UI presses, joystick, keys), then runs the fixed
// steps, the frame callbacks and the timed sequences → the frame is drawn. The headless
// game runs the same Tick with NullInput and exact time; a replay hands recorded records
// (with their frame times) through RecordedInput and plays the same game again.
//
// Usage:
//   App app(options, renderer, input, std::cout, std::cerr);
//   if (app.Start()) {
//       while (app.Tick()) { pace(); }
//   }
//   return app.Finish();

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <vector>

#include "app/AppOptions.h"
#include "app/KeyScript.h"
#include "platform/input/Input.h"
#include "scenes/GameContent.h"

namespace gw {

class AudioDevice;
class Autoplay;
class FrameTimes;
class GameAudio;
class Haptics;
class RunBot;
class HeadlessBattleWatch;
class InputSource;
class PhysicsWorld;
class Renderer;
class Runtime;

class App {
  public:
    // `input` null: the renderer's window events, or NullInput when it has none.
    App(const AppOptions& options, Renderer& renderer, InputSource* input, std::ostream& out,
        std::ostream& err);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the backend and boots into the lobby (and the battle the options ask for);
    // false, with a message on `err`, when the game cannot start (Finish() gives the code).
    bool Start();
    // One frame. False once the game is over: the window closed, the frame limit reached,
    // or the bot's (or a headless) battle ended. Calling it again after that does nothing.
    bool Tick();
    // The bot's report, the screenshot, the temporary data folder; the process exit code.
    int Finish();

    Runtime& GetRuntime();
    // The record of the last frame (what a recorder writes down).
    const InputRecord& LastInput() const { return frameInput_.record; }
    int64_t Frames() const { return frames_; }
    // How many frames a loop runs for each frame it shows (--fast-forward; 1 without).
    // Only the last of them is drawn, so the loop paces or waits once per group.
    int FramesPerShownFrame() const { return options_.fastForward > 1 ? options_.fastForward : 1; }
    // The sound of the game; null before Start.
    const GameAudio* Audio() const { return audio_.get(); }

  private:
    double FrameSeconds();
    void StartBot();
    // --crowd and --frame-times: the battle's frame count, the crowd, the times kept.
    void WatchBattle(bool shown, std::chrono::steady_clock::time_point tickStart);
    void PrintFrameTimes();
    // --replay: reads the file and takes its seed, gun and records; false on a bad file.
    bool OpenReplay();

    AppOptions options_;
    Renderer& renderer_;
    InputSource* input_ = nullptr;
    std::unique_ptr<InputSource> ownInput_;
    std::vector<InputRecord> recorded_;  // --record
    bool replaying_ = false;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<RunBot> bot_;
    // --autoplay-in-lobby: the bot of the one battle a player (or a page test) starts.
    std::unique_ptr<Autoplay> lobbyBot_;
    std::unique_ptr<HeadlessBattleWatch> watch_;
    // Headless: the null device and no haptics; a window: SDL's, if the machine has them.
    std::unique_ptr<AudioDevice> audioDevice_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<GameAudio> audio_;
    InputFrame frameInput_;
    KeyScript keyScript_;  // GUNWAKE_KEYS, a screenshot hook
    std::filesystem::path botFolder_;
    // Read and checked before anything is built; the scenes keep a pointer to it.
    GameContent content_;
    std::chrono::steady_clock::time_point wallStart_, lastFrame_;
    int64_t battleFrames_ = 0;  // frames of the battle now on; 0 outside a battle
    bool crowdPlaced_ = false;
    // --frame-times: from one shown frame to the next (what a player sees), and the part of
    // it the game's own frame took (its rules and its drawing calls).
    std::unique_ptr<FrameTimes> shownTimes_, tickTimes_;
    std::chrono::steady_clock::time_point lastShown_;
    int64_t timedEnemies_ = 0, fewestEnemies_ = 0, mostEnemies_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;
    int64_t frames_ = 0;
    int exitCode_ = 0;
    bool started_ = false;
    bool over_ = false;
    bool pausedByFocus_ = false;
};

// The desktop's loop: Tick paced to the target frame rate, with no wait on events.
// Returns the exit code. `input` null: the renderer's window, else NullInput.
int RunGame(const AppOptions& options, Renderer& renderer, std::ostream& err,
            InputSource* input = nullptr);

// Picks the backend for `options` (null when headless) and runs the game.
int RunGame(const AppOptions& options, std::ostream& err);

}  // namespace gw
