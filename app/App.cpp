#include "app/App.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <thread>

#include "app/AbilityStart.h"
#include "app/Autoplay.h"
#include "core/GameManager.h"
#include "core/GamePause.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "enemies/EnemyManager.h"
#include "enemies/Spawner.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "scenes/Scenes.h"

namespace gw {

std::unique_ptr<Renderer> MakeWindowRenderer();  // defined by the window backend, if built

namespace {

// A headless battle without the bot has nobody to press the end panel's buttons: it ends
// with the battle and says how it went.
// An Entity, so the game event stops calling it once it is gone.
class HeadlessBattleWatch : public Entity {
  public:
    HeadlessBattleWatch() {
        GlobalEventManager::OnLevelComplete.Subscribe(*this, [this] { complete_ = true; });
    }
    // True once the battle is over; prints one line about it.
    bool Over(int64_t frames, std::ostream& out) {
        if (reported_ || !(complete_ || GlobalVar::playerDead)) {
            return reported_;
        }
        reported_ = true;
        float levelTime = 0.0f;
        if (const EnemyManager* registry = EnemyManager::instance.Get()) {
            if (const Spawner* spawner = registry->GetSpawner()) {
                levelTime = spawner->timer;
            }
        }
        out << "gunwake: battle " << (complete_ ? "complete" : "failed") << " after " << frames
            << " frames, level time " << levelTime << " s, " << GlobalVar::levelKills << " kills\n";
        return true;
    }

  private:
    bool complete_ = false;
    bool reported_ = false;
};

// A window in the background or minimised pauses the game; coming back resumes it, unless
// something else (a menu) paused it first.
class FocusPause {
  public:
    void Update(bool hasFocus) {
        if (!hasFocus && !pausedByUs_ && !GlobalVar::paused) {
            GamePause::Turn(true);
            pausedByUs_ = true;
        } else if (hasFocus && pausedByUs_) {
            GamePause::Turn(false);
            pausedByUs_ = false;
        }
    }

  private:
    bool pausedByUs_ = false;
};

}  // namespace

int RunGame(const AppOptions& options, Renderer& renderer, std::ostream& err) {
    Log::SetVerbose(options.verbose);
    // The bot never reads or writes the player's own save: without a folder it gets a
    // fresh one, so every seeded run starts from a new save.
    std::filesystem::path botFolder;
    if (!options.dataDir.empty()) {
        Storage::SetDataFolder(options.dataDir);
    } else if (options.autoplay) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gunwake-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            botFolder = pattern;
            Storage::SetDataFolder(pattern);
        }
    }
    if (options.seed) {
        Random::Seed(*options.seed);
        GlobalVar::SetSeed(*options.seed);
    }
    if (const int code = PrepareAbilities(options, err)) {
        return code;
    }
    std::string error;
    if (!renderer.Open(WindowOptions{}, &error)) {
        err << "gunwake: " << error << "\n"
            << "gunwake: to play without a window, run: gunwake --headless\n";
        return 1;
    }

    Runtime runtime;
    PhysicsWorld physics;  // one world for the process; each scene writes its own layers
    runtime.SetPhysics(&physics);
    RegisterScenes(runtime);
    // The game always boots in the lobby, whose boot object (save record, scene controller)
    // every other scene relies on; a battle asked for on the command line follows at once.
    runtime.LoadScene(kLobbyScene);
    if (const int gun = GunIndex(options.gun); gun >= 0 && GameManager::instance) {
        GameManager::instance->saveData.selectedGun = gun;
    }
    const int scene =
        options.autoplay || !options.abilities.empty() ? kBattleScene : options.scene;
    if (scene != kLobbyScene) {
        runtime.LoadScene(scene);
    }
    std::unique_ptr<Autoplay> bot;
    if (options.autoplay) {
        bot = std::make_unique<Autoplay>(options.gun.empty() ? "saved" : options.gun);
        bot->Start(runtime);
    }
    const auto wallStart = std::chrono::steady_clock::now();
    std::unique_ptr<HeadlessBattleWatch> watch;
    if (!bot && renderer.IsHeadless() && scene == kBattleScene) {
        watch = std::make_unique<HeadlessBattleWatch>();
    }
    FocusPause focusPause;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        // Edges fed by the backend during this poll become this frame's key-downs.
        Input::BeginFrame();
        if (!renderer.PumpEvents()) {
            break;
        }
        double dt;
        if (renderer.IsHeadless()) {
            // Headless time is exact, so the same seed always plays the same game.
            dt = 1.0 / std::max(1, runtime.clock().targetFrameRate);
        } else {
            const auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        if (bot) {
            bot->BeforeFrame();
        }
        runtime.Frame(dt);
        Input::EndFrame();
        if (bot && bot->AfterFrame()) {
            break;
        }
        if (watch && watch->Over(frame + 1, std::cout)) {
            break;
        }
        // Only a battle has game time worth stopping (and the eased resume that restarts it).
        if (runtime.ActiveSceneIndex() == kBattleScene) {
            focusPause.Update(renderer.HasFocus());
        }
        renderer.Render(runtime);
        if (!renderer.IsHeadless() && runtime.clock().targetFrameRate > 0) {
            const auto frameEnd =
                last + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(1.0 / runtime.clock().targetFrameRate));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    if (bot) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::cout << bot->ReportJson(options.seed.value_or(0), wall) << std::endl;
        bot.reset();
    }
    if (!botFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(botFolder, ignored);
    }
    if (!options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot, &error)) {
        err << "gunwake: " << error << "\n";
        return 1;
    }
    return 0;
}

int RunGame(const AppOptions& options, std::ostream& err) {
    std::unique_ptr<Renderer> renderer;
    if (!options.headless) {
        renderer = MakeWindowRenderer();
    }
    if (!renderer) {
        if (!options.headless) {
            err << "gunwake: this build has no window backend; run: gunwake --headless\n";
            return 1;
        }
        renderer = std::make_unique<NullRenderer>();
    }
    return RunGame(options, *renderer, err);
}

}  // namespace gw
