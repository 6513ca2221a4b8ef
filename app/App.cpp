#include "app/App.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>

#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "app/AbilityStart.h"
#include "app/Autoplay.h"
#include "app/Crowd.h"
#include "app/FrameTimes.h"
#include "app/ReplayFile.h"
#include "app/RunBot.h"
#include "app/SoakCounts.h"
#include "core/BattleStateHash.h"
#include "core/GameManager.h"
#include "core/GamePause.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "enemies/EnemyManager.h"
#include "enemies/Spawner.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Haptics.h"
#include "platform/content/Content.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "player/Player.h"
#include "scenes/GameAudio.h"
#include "scenes/GameContent.h"
#include "scenes/Scenes.h"
#include "world/LevelChest.h"
#include "world/LevelReward.h"
#include "world/LevelUI.h"

namespace gw {

std::unique_ptr<Renderer> MakeWindowRenderer();  // defined by the window backend, if built
std::unique_ptr<AudioDevice> MakeAudioDevice();  // and its sound device
std::unique_ptr<Haptics> MakeHaptics();

// A headless battle without the bot has nobody to press the end panel's buttons: it ends
// once the end panel has paid the reward and says how the battle went.
// An Entity, so the game event stops calling it once it is gone.
class HeadlessBattleWatch : public Entity {
  public:
    // `noInput`: nothing feeds the game (no replay, no script), so nobody can take a
    // level-up card either: the run ends there instead of waiting for ever.
    explicit HeadlessBattleWatch(bool noInput) : noInput_(noInput) {
        GlobalEventManager::OnLevelComplete.Subscribe(*this, [this] { complete_ = true; });
    }
    // True once the battle is over; prints one line about it.
    bool Over(int64_t frames, std::ostream& out) {
        if (!reported_ && noInput_ && CardMenuWaits()) {
            reported_ = true;
            out << "gunwake: battle waits for a level-up card after " << frames
                << " frames, and a headless battle has nobody to take one (--autoplay does)\n";
            return true;
        }
        if (!reported_ && noInput_ && ChestWaits()) {
            reported_ = true;
            out << "gunwake: battle waits for a chest to be opened after " << frames
                << " frames, and a headless battle has nobody to open it (--autoplay does)\n";
            return true;
        }
        if (reported_ || !(complete_ || GlobalVar::playerDead)) {
            return reported_;
        }
        // The end panel banks the reward a few seconds after the end: a battle without a
        // player still keeps its money.
        if (const LevelUI* ui = LevelUI::instance.Get()) {
            const LevelReward* reward = ui->levelReward.Get();
            if (reward && !reward->Paid()) {
                return false;
            }
        }
        reported_ = true;
        float levelTime = 0.0f;
        if (const EnemyManager* registry = EnemyManager::instance.Get()) {
            if (const Spawner* spawner = registry->GetSpawner()) {
                levelTime = spawner->timer;
            }
        }
        out << "gunwake: battle " << (complete_ ? "complete" : "failed") << " after " << frames
            << " frames, level time " << levelTime << " s, " << GlobalVar::levelKills
            << " kills, hash " << BattleStateHashHex() << "\n";
        return true;
    }

  private:
    static bool CardMenuWaits() {
        const Player* player = Player::instance.Get();
        const BuffController* buffs = player ? player->GetBuffController() : nullptr;
        const BuffUI* menu = buffs ? buffs->buffUI.Get() : nullptr;
        return menu && menu->IsShown();
    }
    static bool ChestWaits() {
        const LevelUI* ui = LevelUI::instance.Get();
        const LevelChest* chest = ui ? ui->levelChest.Get() : nullptr;
        return chest && chest->IsShown();
    }

    bool noInput_;
    bool complete_ = false;
    bool reported_ = false;
};

App::App(const AppOptions& options, Renderer& renderer, InputSource* input, std::ostream& out,
         std::ostream& err)
    : options_(options), renderer_(renderer), input_(input), out_(out), err_(err) {
    // Room for a busy frame of events, so pumping allocates nothing once warm.
    frameInput_.record.events.reserve(256);
}

App::~App() {
    audio_.reset();  // closes the device: nothing pulls the mixer any more
    bot_.reset();
    watch_.reset();
    // The world goes before the runtime, as it always has: the runtime's teardown then
    // finds no world to unregister bodies from.
    physics_.reset();
    runtime_.reset();
}

Runtime& App::GetRuntime() {
    return *runtime_;
}

bool App::Start() {
    Log::SetVerbose(options_.verbose);
    // The bot never reads or writes the player's own save: without a folder it gets a
    // fresh one, so every seeded run starts from a new save.
    // A replay, like the bot, plays from a fresh save unless a folder is named.
    const bool freshSave = options_.autoplay || !options_.replayFile.empty();
    if (!options_.dataDir.empty() || !freshSave) {
        if (!PrepareDataFolder(options_, err_)) {
            exitCode_ = 2;
            over_ = true;
            return false;
        }
    } else {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gunwake-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            botFolder_ = pattern;
            Storage::SetDataFolder(pattern);
        }
    }
    // Every content file is read and checked before a window or a scene exists: broken
    // content stops the game here, as a bad flag does, never a scene with defaults.
    if (std::string error; !LoadGameContent(ContentFolder(), content_, error)) {
        std::istringstream lines(error);
        for (std::string line; std::getline(lines, line);) {
            err_ << "gunwake: " << line << "\n";
        }
        err_ << "gunwake: the game cannot start with broken content\n";
        exitCode_ = 2;
        over_ = true;
        return false;
    }
    if (!options_.replayFile.empty() && !OpenReplay()) {
        exitCode_ = 2;
        over_ = true;
        return false;
    }
    if (options_.seed) {
        Random::Seed(*options_.seed);
        GlobalVar::SetSeed(*options_.seed);
    }
    if (const int code = PrepareAbilities(options_, err_)) {
        exitCode_ = code;
        over_ = true;
        return false;
    }
    std::string error;
    WindowOptions window;
    renderer_.SetMeshDetail(content_.meshDetail);
    // Only a screenshot needs the last frame kept; otherwise frames go straight to the window.
    renderer_.KeepLastFrame(!options_.screenshot.empty());
    window.width = options_.windowWidth;
    window.height = options_.windowHeight;
    if (!renderer_.Open(window, &error)) {
        err_ << "gunwake: " << error << "\n"
             << "gunwake: to play without a window, run: gunwake --headless\n";
        exitCode_ = 1;
        over_ = true;
        return false;
    }
    if (!input_) {
        input_ = renderer_.Events();
    }
    if (!input_) {
        ownInput_ = std::make_unique<NullInput>();
        input_ = ownInput_.get();
    }

    // Headless runs play nothing and make nothing: the null device, no haptics.
    if (renderer_.IsHeadless()) {
        audioDevice_ = std::make_unique<NullAudioDevice>();
        haptics_ = std::make_unique<NullHaptics>();
    } else {
        audioDevice_ = MakeAudioDevice();
        haptics_ = MakeHaptics();
    }
    audio_ = std::make_unique<GameAudio>(content_.sounds, *audioDevice_, *haptics_);
    audio_->Start();
    Sounds::SetSink(audio_.get());

    runtime_ = std::make_unique<Runtime>();
    runtime_->SetDrawn(!renderer_.IsHeadless());
    physics_ = std::make_unique<PhysicsWorld>();  // one world; each scene writes its layers
    runtime_->SetPhysics(physics_.get());
    runtime_->SetFrameInput(&frameInput_);
    RegisterScenes(*runtime_, &content_);
    // The game always boots in the lobby, whose boot object (save record, scene controller)
    // every other scene relies on; a battle asked for on the command line follows at once.
    runtime_->LoadScene(kLobbyScene);
    if (const int gun = GunIndex(options_.gun); gun >= 0 && GameManager::instance) {
        GameManager::instance->saveData.selectedGun = gun;
    }
    // The bot plays from the lobby, through its BATTLE button.
    const int scene = !options_.abilities.empty() ? kBattleScene
                      : options_.autoplay         ? kLobbyScene
                                                  : options_.scene;
    if (scene != kLobbyScene) {
        runtime_->LoadScene(scene);
    }
    if (options_.autoplay) {
        bot_ = std::make_unique<RunBot>(
            *runtime_, options_.runs, options_.seed.value_or(0), GunIndex(options_.gun), out_,
            [this] { return TakeSoakCounts(*runtime_, physics_.get(), &audio_->GetMixer()); });
    }
    if (!bot_ && renderer_.IsHeadless() && scene == kBattleScene) {
        watch_ = std::make_unique<HeadlessBattleWatch>(ownInput_ != nullptr);
    }
    keyScript_ = KeyScript::FromEnvironment();
    if (options_.frameTimes) {
        shownTimes_ = std::make_unique<FrameTimes>();
        tickTimes_ = std::make_unique<FrameTimes>();
    }
    wallStart_ = lastFrame_ = lastShown_ = std::chrono::steady_clock::now();
    started_ = true;
    return true;
}

void App::StartBot() {
    lobbyBot_ = std::make_unique<Autoplay>(
        GunName(GameManager::instance ? GameManager::instance->saveData.selectedGun : 0));
    lobbyBot_->Start(*runtime_);
}

void App::WatchBattle(bool shown, std::chrono::steady_clock::time_point tickStart) {
    if (runtime_->ActiveSceneIndex() != kBattleScene) {
        battleFrames_ = 0;
        return;
    }
    ++battleFrames_;
    if (options_.crowd > 0 && !crowdPlaced_ && battleFrames_ > options_.crowdAt) {
        crowdPlaced_ = true;
        err_ << "gunwake: " << PlaceCrowd(*runtime_, options_.crowd) << " mobs set around the "
             << "character at frame " << battleFrames_ << " of the battle\n";
    }
    if (!shownTimes_ || !shown) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const auto since = [](auto from, auto to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    // The battle's first second builds pools and shaders; a crowd takes a second to arrive.
    const int64_t settled = (options_.crowd > 0 ? options_.crowdAt : 0) + 60;
    const EnemyManager* registry = EnemyManager::instance.Get();
    if (battleFrames_ > settled && !GlobalVar::playerDead && !GlobalVar::paused && registry) {
        shownTimes_->Add(since(lastShown_, now));
        tickTimes_->Add(since(tickStart, now));
        const int64_t enemies = registry->Count();
        fewestEnemies_ = shownTimes_->Count() == 1 ? enemies : std::min(fewestEnemies_, enemies);
        mostEnemies_ = std::max(mostEnemies_, enemies);
        timedEnemies_ += enemies;
        if (const Vec2 size = frameInput_.record.screenSize; size.x > 0.0f) {
            shownWidth_ = static_cast<int>(size.x);
            shownHeight_ = static_cast<int>(size.y);
        }
    }
    lastShown_ = now;
}

void App::PrintFrameTimes() {
    const auto summary = [](const FrameTimes& times) {
        std::ostringstream text;
        text.setf(std::ios::fixed);
        text.precision(2);
        text << "{\"median\":" << times.Percentile(0.5) << ",\"p95\":" << times.Percentile(0.95)
             << ",\"mean\":" << times.Mean() << ",\"max\":" << times.Max() << "}";
        return text.str();
    };
    const int64_t frames = shownTimes_->Count();
    out_ << "{\"frameTimes\":{\"frames\":" << frames << ",\"pixels\":\"" << shownWidth_ << "x"
         << shownHeight_ << "\",\"enemies\":{\"min\":" << fewestEnemies_
         << ",\"mean\":" << (frames ? timedEnemies_ / frames : 0) << ",\"max\":" << mostEnemies_
         << "},\"shownMs\":" << summary(*shownTimes_) << ",\"tickMs\":" << summary(*tickTimes_)
         << "}}" << std::endl;
}

bool App::OpenReplay() {
    ReplayFile replay;
    std::string error;
    if (!ReadReplayFile(options_.replayFile, &replay, &error)) {
        err_ << "gunwake: " << error << "\n";
        return false;
    }
    if (replay.contentChecksum != ContentChecksum(ContentFolder())) {
        err_ << "gunwake: the replay file '" << options_.replayFile
             << "' was recorded with other content; it would not play the same run\n";
        return false;
    }
    options_.seed = replay.seed;
    options_.gun = GunName(replay.gun);
    if (replay.gun < 0) {
        options_.gun.clear();
    }
    // Every frame as recorded, then the end: the replay stops where the run stopped.
    ownInput_ = std::make_unique<RecordedInput>(std::move(replay.records), true);
    input_ = ownInput_.get();
    replaying_ = true;
    return true;
}

double App::FrameSeconds() {
    const double fixed = 1.0 / std::max(1, runtime_->clock().targetFrameRate);
    if (renderer_.IsHeadless() || options_.fastForward > 0) {
        // Headless (and fast-forwarded) time is exact, so the same seed always plays the
        // same game.
        return fixed;
    }
    const auto now = std::chrono::steady_clock::now();
    const double measured = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    return frames_ == 0 ? fixed : measured;
}

bool App::Tick() {
    if (!started_ || over_) {
        return false;
    }
    const auto tickStart =
        shownTimes_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    InputRecord& record = frameInput_.record;
    record.Clear();
    input_->Pump(record);
    record.frame = frames_;
    keyScript_.Apply(frames_, record);
    if (record.quit) {
        over_ = true;
        return false;
    }
    const double measured = FrameSeconds();
    if (record.deltaSeconds <= 0.0) {
        record.deltaSeconds = measured;  // a replayed record brings its own
    }
    if (bot_) {
        bot_->BeforeFrame(record);
    }
    if (lobbyBot_) {
        lobbyBot_->BeforeFrame(record);
    }
    if (!options_.recordFile.empty()) {
        recorded_.push_back(record);  // as the frame applies it, the bot's input included
    }
    // The gun asked for on the command line goes into every battle, bought or not (a way to
    // test a gun a save does not own); the lobby's armory would otherwise choose the pistol.
    if (const int gun = GunIndex(options_.gun);
        gun >= 0 && GameManager::instance && runtime_->ActiveSceneIndex() == kLobbyScene) {
        GameManager::instance->saveData.selectedGun = gun;
    }
    runtime_->Frame(record.deltaSeconds);  // applies `record` first
    ++frames_;
    audio_->Frame(record.deltaSeconds, runtime_->ActiveSceneIndex());
    if (options_.autoplayInLobby && !lobbyBot_ && runtime_->ActiveSceneIndex() == kBattleScene) {
        StartBot();  // the battle the lobby's button started; the bot steers from the next frame
    }
    if (bot_ && bot_->AfterFrame()) {
        over_ = true;
    }
    if (lobbyBot_ && lobbyBot_->AfterFrame()) {
        over_ = true;
    }
    if (watch_ && watch_->Over(frames_, out_)) {
        over_ = true;
    }
    // A window in the background or minimised pauses the battle (only a battle has game
    // time worth stopping); coming back resumes it, unless something else (a menu) paused
    // it first.
    if (runtime_->ActiveSceneIndex() == kBattleScene) {
        if (!record.focused && !pausedByFocus_ && !GlobalVar::paused) {
            GamePause::Turn(true);
            pausedByFocus_ = true;
        } else if (record.focused && pausedByFocus_) {
            GamePause::Turn(false);
            pausedByFocus_ = false;
        }
    }
    // Fast-forwarded, only the last frame of each group is drawn: the rest would never be
    // seen, and drawing is most of a frame's cost.
    const bool shown = frames_ % FramesPerShownFrame() == 0;
    if (record.visible && shown) {
        renderer_.Render(*runtime_);
    }
    WatchBattle(record.visible && shown, tickStart);
    if (options_.frames >= 0 && frames_ >= options_.frames) {
        over_ = true;
    }
    return !over_;
}

int App::Finish() {
    if (started_ && shownTimes_) {
        PrintFrameTimes();
    }
    if (bot_) {
        bot_->Finish();  // the line of a run the frame limit cut short
        bot_.reset();
    }
    if (lobbyBot_) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        out_ << lobbyBot_->ReportJson(options_.seed.value_or(0), wall, lobbyBot_->EndHash())
             << std::endl;
        lobbyBot_.reset();
    }
    // One line that a recorded run and its replay both print, so a bug report can be
    // checked: the replay of a recording ends on the recording's own hash.
    const auto runLine = [this](const char* kind, const std::string& file) {
        out_ << "{\"" << kind << "\":\"" << std::filesystem::path(file).filename().string()
             << "\",\"frames\":" << frames_ << ",\"kills\":" << GlobalVar::levelKills
             << ",\"playerDead\":" << (GlobalVar::playerDead ? "true" : "false")
             << ",\"bank\":" << GlobalVar::money << ",\"hash\":\"" << BattleStateHashHex() << "\"}"
             << std::endl;
    };
    if (started_ && !options_.recordFile.empty()) {
        ReplayFile replay;
        replay.seed = options_.seed.value_or(0);
        replay.gun = GunIndex(options_.gun);
        replay.contentChecksum = ContentChecksum(ContentFolder());
        replay.records = std::move(recorded_);
        if (std::string error; !WriteReplayFile(options_.recordFile, replay, &error)) {
            err_ << "gunwake: " << error << "\n";
            exitCode_ = 1;
        } else if (!options_.autoplay && !options_.autoplayInLobby) {
            runLine("record", options_.recordFile);  // the bot prints its own line
        }
    }
    if (started_ && replaying_) {
        runLine("replay", options_.replayFile);
    }
    if (!botFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(botFolder_, ignored);
        botFolder_.clear();
        Storage::SetDataFolder("");  // the folder is gone; nothing may write there again
    }
    if (started_ && !options_.screenshot.empty()) {
        std::string error;
        if (!renderer_.SaveScreenshot(options_.screenshot, &error)) {
            err_ << "gunwake: " << error << "\n";
            exitCode_ = 1;
        }
    }
    return exitCode_;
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
