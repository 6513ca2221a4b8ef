// The whole battle headless, as `gunwake --headless --autoplay --seed N` plays it, with every
// active ability taken to level 4 at the start (`--ability NAME:4` for each), measured:
//
//   build/release/tests/bench/battle/battle [--seed N] [--level L] [--warmup F] [--window F]
//                                           [--stacks K] [--gun NAME]
//
// - Speed: level-seconds per wall-second, the level clock at its last advance over the wall
//   time of the battle's frames up to then (the end panel after it is not counted). The
//   process CPU time over the same frames (and the one frame that found the clock standing)
//   is printed beside it: on a shared machine it is the steadier of the two.
// - Memory: the process's peak resident set (its own high-water mark), boot and lobby
//   included.
// - Heap: every operator new of the process is counted, and apart from them every direct
//   malloc, calloc and realloc (Bullet's allocator, the C libraries: c_allocs). Over
//   `--window` frames (default 7200, two minutes of battle) after `--warmup` frames
//   (default 300: the scene's starts, the abilities' first levels and pools) each count is
//   printed as a total and per frame, with the number of frames that allocated at all. The bot is
//   the player, not the game: its own allocations in the window are counted apart (bot_allocs).
//   `--stacks K` keeps the call stack of each game allocation in the window and prints the K most
//   frequent on stderr.
//
// The bot's report line (as `--autoplay-in-lobby` prints it) comes first; the result line
// is last:
//   battle seed=.. level=.. abilities=.. result=.. frames=.. level_s=.. wall_s=.. cpu_s=..
//          level_s_per_wall_s=.. level_s_per_cpu_s=.. peak_rss_mb=.. warmup=.. window=..
//          allocs=.. allocs_per_frame=.. c_allocs=.. c_allocs_per_frame=.. alloc_frames=..
//          bot_allocs=.. hash=..
// `window` is the number of frames counted; it is short of --window only when the battle
// ended inside it (then it says so on stderr).

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "PeakResident.h"
#include "abilities/AbilityRegistry.h"
#include "app/App.h"
#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "battle/BattleAllocations.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "enemies/EnemyManager.h"
#include "enemies/Spawner.h"
#include "platform/input/InputRecord.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Runtime.h"
#include "scenes/Scenes.h"

namespace {

struct BenchOptions {
    uint32_t seed = 1;
    int level = 4;
    int64_t warmup = 300;
    int64_t window = 7200;
    int stacks = 0;
    std::string gun;
};

void Usage(std::ostream& out) {
    out << "usage: battle [--seed N] [--level 1..4] [--warmup FRAMES] [--window FRAMES]"
           " [--stacks K] [--gun pistol|shotgun|crossbow]\n";
}

bool ParseBenchOptions(int argc, char** argv, BenchOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        char* end = nullptr;
        const auto number = [&](long long min, long long max, long long& out) {
            if (!hasValue) {
                return false;
            }
            const char* text = argv[++i];
            out = std::strtoll(text, &end, 10);
            return *text != '\0' && *end == '\0' && out >= min && out <= max;
        };
        long long value = 0;
        if (arg == "--seed" && number(0, 0xffffffffLL, value)) {
            options.seed = static_cast<uint32_t>(value);
        } else if (arg == "--level" && number(1, 4, value)) {
            options.level = static_cast<int>(value);
        } else if (arg == "--warmup" && number(0, 1LL << 40, value)) {
            options.warmup = value;
        } else if (arg == "--window" && number(1, 1LL << 40, value)) {
            options.window = value;
        } else if (arg == "--stacks" && number(0, 1000, value)) {
            options.stacks = static_cast<int>(value);
        } else if (arg == "--gun" && hasValue && gw::GunIndex(argv[i + 1]) >= 0) {
            options.gun = argv[++i];
        } else {
            std::cerr << "battle: bad or unknown flag: " << arg << "\n";
            return false;
        }
    }
    return true;
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Hears the level's completion (a dead character shows in GlobalVar::playerDead).
class BattleEnd : public gw::Entity {
  public:
    BattleEnd() {
        gw::GlobalEventManager::OnLevelComplete.Subscribe(*this, [this] { complete = true; });
    }
    bool Over() const { return complete || gw::GlobalVar::playerDead; }
    bool complete = false;
};

float LevelClock() {
    const gw::EnemyManager* registry = gw::EnemyManager::instance.Get();
    const gw::Spawner* spawner = registry ? registry->GetSpawner() : nullptr;
    return spawner ? spawner->timer : 0.0f;
}

// Both heap counts at one moment: operator new, and the C heap's own calls.
struct HeapCount {
    long news = 0;
    long cs = 0;
    static HeapCount Now() { return {gw::bench::Allocations(), gw::bench::CAllocations()}; }
    HeapCount operator-(const HeapCount& o) const { return {news - o.news, cs - o.cs}; }
    HeapCount& operator+=(const HeapCount& o) {
        news += o.news;
        cs += o.cs;
        return *this;
    }
    long Total() const { return news + cs; }
};

// The bot's input, given where a window's events would come from, with the bot's own
// allocations (its report is rebuilt every frame) kept out of the game's count.
class BotInput final : public gw::InputSource {
  public:
    explicit BotInput(gw::Autoplay& bot) : bot_(bot) {}
    void Pump(gw::InputRecord& record) override {
        record.screenSize = {1080.0f, 1920.0f};  // the headless game's screen
        const HeapCount before = HeapCount::Now();
        gw::bench::PauseStacks();
        bot_.BeforeFrame(record);
        gw::bench::ResumeStacks();
        botAllocations += HeapCount::Now() - before;
    }
    bool AfterFrame() {
        const HeapCount before = HeapCount::Now();
        gw::bench::PauseStacks();
        const bool done = bot_.AfterFrame();
        gw::bench::ResumeStacks();
        botAllocations += HeapCount::Now() - before;
        return done;
    }
    HeapCount botAllocations;

  private:
    gw::Autoplay& bot_;
};

}  // namespace

int main(int argc, char** argv) {
    BenchOptions bench;
    if (!ParseBenchOptions(argc, argv, bench)) {
        Usage(std::cerr);
        return 2;
    }
    // A fresh save in a folder of its own, as the bot's runs have: the player's is never read.
    std::string folder =
        (std::filesystem::temp_directory_path() / "gunwake-battle-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::cerr << "battle: cannot make a temporary data folder\n";
        return 1;
    }
    gw::AppOptions options;
    options.headless = true;
    options.seed = bench.seed;
    options.gun = bench.gun;
    options.dataDir = folder;
    int abilities = 0;
    for (const gw::AbilityDef& def : gw::AbilityList()) {
        if (def.kind == gw::BuffType::Active) {
            options.abilities.push_back(def.name + ":" + std::to_string(bench.level));
            ++abilities;
        }
    }

    // The bot is started right after the battle scene is loaded, as `gunwake --autoplay`
    // starts it, so the battle (and its hash) is the one the game plays.
    gw::Autoplay bot(bench.gun.empty() ? "pistol" : bench.gun);
    BotInput input(bot);
    gw::NullRenderer renderer;
    std::ostringstream appLines;  // the headless end-of-battle line; the bot reports instead
    gw::App app(options, renderer, &input, appLines, std::cerr);
    if (!app.Start()) {
        std::filesystem::remove_all(folder);
        return app.Finish();
    }
    gw::Runtime& runtime = app.GetRuntime();
    bot.Start(runtime);
    BattleEnd end;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point wallStart = Clock::now();
    const double cpuStart = CpuSeconds();
    Clock::time_point wallAtClock = wallStart;
    double cpuAtClock = cpuStart;
    // The process's CPU clock costs a system call, the steady clock next to nothing: CPU time
    // is read at the first frame that finds the level clock standing (or at the end), so it
    // includes that one frame after the last advance (well under a millisecond).
    bool cpuBehind = false;
    float levelClock = LevelClock();

    int64_t battleFrames = 0;
    int64_t counted = 0;
    int64_t allocFrames = 0;
    HeapCount allocs;
    HeapCount botAllocs;
    bool running = true;
    while (running) {
        const bool inBattle = runtime.ActiveSceneIndex() == gw::kBattleScene && !end.Over();
        const bool inWindow =
            inBattle && battleFrames >= bench.warmup && battleFrames < bench.warmup + bench.window;
        if (inWindow && counted == 0 && bench.stacks > 0) {
            gw::bench::StartStacks();
        }
        const HeapCount before = HeapCount::Now();
        const HeapCount botBefore = input.botAllocations;
        running = app.Tick();
        running = !input.AfterFrame() && running;
        const HeapCount botMade = input.botAllocations - botBefore;
        const HeapCount made = HeapCount::Now() - before - botMade;
        if (inWindow) {
            ++counted;
            allocs += made;
            botAllocs += botMade;
            allocFrames += made.Total() > 0 ? 1 : 0;
        } else if (counted > 0) {
            gw::bench::StopStacks();
        }
        bool advanced = false;
        if (inBattle) {
            ++battleFrames;
            // The clock stands still in card menus and after the end; the speed is read up
            // to its last advance.
            if (const float clock = LevelClock(); clock != levelClock) {
                levelClock = clock;
                wallAtClock = Clock::now();
                cpuBehind = true;
                advanced = true;
            }
        }
        if (cpuBehind && !advanced) {
            cpuAtClock = CpuSeconds();
            cpuBehind = false;
        }
    }
    if (cpuBehind) {
        cpuAtClock = CpuSeconds();
    }
    gw::bench::StopStacks();
    const int code = app.Finish();
    std::filesystem::remove_all(folder);

    const double wall = std::chrono::duration<double>(wallAtClock - wallStart).count();
    const double cpu = cpuAtClock - cpuStart;
    std::cout << bot.ReportJson(bench.seed, wall, bot.EndHash()) << "\n";
    if (counted < bench.window) {
        std::cerr << "battle: the battle ended after " << battleFrames << " frames, inside the "
                  << "counted window (" << counted << " of " << bench.window << " frames)\n";
    }
    const auto perFrame = [counted](long n) {
        return counted > 0 ? static_cast<double>(n) / static_cast<double>(counted) : 0.0;
    };
    // "-1": this build cannot see the C heap (a sanitizer owns malloc).
    const long cAllocs = gw::bench::CountsCAllocations() ? allocs.cs : -1;
    std::printf(
        "battle seed=%u level=%d abilities=%d result=%s frames=%lld level_s=%.3f wall_s=%.3f "
        "cpu_s=%.3f level_s_per_wall_s=%.1f level_s_per_cpu_s=%.1f peak_rss_mb=%.1f "
        "warmup=%lld window=%lld allocs=%ld allocs_per_frame=%.4f c_allocs=%ld "
        "c_allocs_per_frame=%.4f alloc_frames=%lld bot_allocs=%ld hash=%s\n",
        bench.seed, bench.level, abilities, bot.Stats().result.c_str(),
        static_cast<long long>(battleFrames), static_cast<double>(levelClock), wall, cpu,
        wall > 0 ? levelClock / wall : 0.0, cpu > 0 ? levelClock / cpu : 0.0,
        gw::bench::PeakResidentMegabytes(), static_cast<long long>(bench.warmup),
        static_cast<long long>(counted), allocs.news, perFrame(allocs.news), cAllocs,
        cAllocs < 0 ? -1.0 : perFrame(cAllocs), static_cast<long long>(allocFrames),
        botAllocs.Total(), bot.EndHash().c_str());
    std::fflush(stdout);
    if (bench.stacks > 0) {
        gw::bench::PrintStacks(std::cerr, bench.stacks);
    }
    return code;
}
