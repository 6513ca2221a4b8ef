// Frame cost of the window backend under Mesa's software rasteriser (llvmpipe, through
// SDL's offscreen driver), with the draw calls, instances and triangles it took:
//   BM_RenderCrowdWithHud  the screenshot test's scene at 1280 x 720 with a block of plain
//                          enemy-sized models (body, head, two eyes, a blob shadow each);
//   BM_RenderBattle        the game's battle itself (see below) at the landscape and the
//                          phone's portrait size.
// glFinish after each frame makes the time include the rasterising, not just the queueing.
//
// Run: SDL_VIDEODRIVER is set to offscreen here; build/release/tests/bench/RenderBench

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "platform/content/Content.h"
#include "platform/render/BlobShadow.h"

#include "platform/render/gles3/GlesRenderer.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"
#include "render_window/RenderSceneTestSupport.h"
#include "scenes/BattleEnemies.h"

namespace gw {
namespace {

void BM_RenderCrowdWithHud(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GlesRenderer renderer(GlesOptions{false, true});
    std::string error;
    if (!renderer.Open(WindowOptions{1280, 720, false, "bench"}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Runtime runtime;
        const testscene::Scene scene = testscene::BuildShowcase(runtime);
        testscene::BuildHud(runtime);
        const int enemies = static_cast<int>(state.range(0));
        // A battle's crowd around the player, spaced as enemies that push one another.
        testscene::BuildCrowd(runtime, enemies, {0.0f, 0.0f, 4.0f}, enemies > 600 ? 0.45f : 0.9f);
        for (int i = 0; i < 3; ++i) {  // warm: buffers grown, glyphs laid out once
            runtime.Frame(1.0 / 60.0);
            renderer.Render(runtime);
        }
        glFinish();
        for (auto _ : state) {
            runtime.Frame(1.0 / 60.0);
            renderer.Render(runtime);
            glFinish();
        }
        const FrameStats& stats = renderer.LastFrameStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["instances"] = stats.instances;
        state.counters["culled"] = stats.culled;
        state.counters["triangles"] = stats.triangles;
        state.counters["ui_quads"] = stats.uiQuads;
        state.SetLabel(renderer.GpuName());
    }
}
BENCHMARK(BM_RenderCrowdWithHud)->Arg(60)->Arg(600)->Arg(3000)->Unit(benchmark::kMillisecond);

// The battle as a player sees it: the game started into the battle with all ten active
// abilities at level 4, its own spawner, guns, HUD and damage numbers, and a crowd of the
// level's enemy models (the model kit's, from content) standing around the character.
// The battle's own pooled mobs keep the registry full (60, as in a hard battle): they walk
// in, take hits and show their numbers, and the ones that die are replaced between frames.
// The rest of the crowd are the same models only, placed on a sunflower disc 0.9 apart as
// a crowd that pushes itself apart would stand. The rules run one frame between two timed
// draws and are not timed.
class HeldRenderer final : public Renderer {
  public:
    explicit HeldRenderer(GlesRenderer& inner) : inner_(inner) {}
    bool Open(const WindowOptions& options, std::string* error) override {
        return inner_.Open(options, error);
    }
    void Render(Runtime& runtime) override {
        if (drawing) {
            inner_.Render(runtime);
        }
    }
    bool SaveScreenshot(const std::string& path, std::string* error) override {
        return inner_.SaveScreenshot(path, error);
    }
    bool IsHeadless() const override { return false; }
    InputSource* Events() override { return inner_.Events(); }
    void SetMeshDetail(const MeshDetail& detail) override { inner_.SetMeshDetail(detail); }
    // The game keeps the last frame only when a screenshot is asked for; so does the bench.
    void KeepLastFrame(bool keep) override {
        inner_.KeepLastFrame(keep || std::getenv("GUNWAKE_BENCH_SHOTS") != nullptr);
    }
    bool drawing = false;

  private:
    GlesRenderer& inner_;
};

// The battle's own idle regular mobs on rings 3 to 5 units out, until the registry holds
// `count`.
void FillRegistry(Runtime& runtime, int count) {
    Player* player = Player::instance.Get();
    EnemyManager* registry = EnemyManager::instance.Get();
    if (!player || !registry || registry->Count() >= count) {
        return;
    }
    count -= registry->Count();
    std::vector<GameObject*> roots;
    runtime.RootObjects(roots);
    std::vector<Enemy*> enemies;
    for (GameObject* root : roots) {
        root->GetComponentsInChildren<Enemy>(enemies, true);
    }
    const Vec3 centre = player->transform().Position();
    int placed = 0;
    for (Enemy* enemy : enemies) {
        if (placed >= count) {
            break;
        }
        if (enemy->gameObject().ActiveSelf() || dynamic_cast<EnemyBoss*>(enemy) ||
            enemy->GetAIType() != AIType::MoveToPlayer) {
            continue;
        }
        const float angle = static_cast<float>(placed) * 2.3999632f;
        const float r = 3.0f + static_cast<float>(placed % 3);
        enemy->gameObject().SetActive(true);
        enemy->transform().SetPosition(
            {centre.x + r * std::cos(angle), 0.0f, centre.z + r * std::sin(angle)});
        enemy->Init(player->transform(), AIType::MoveToPlayer);
        registry->AddEnemy(*enemy);
        ++placed;
    }
}

// `count` models of the level's regular kinds, mixed, facing the character, each with its
// blob shadow, on a disc beyond the pooled mobs.
void PlaceCrowdModels(Runtime& runtime, const LevelContent& level, int count) {
    Player* player = Player::instance.Get();
    const Vec3 centre = player ? player->transform().Position() : vec3::zero;
    std::vector<const EnemyKindContent*> kinds;
    for (const LevelRegularContent& regular : level.regular) {
        if (const EnemyKindContent* kind = level.FindKind(regular.kind)) {
            kinds.push_back(kind);
        }
    }
    if (kinds.empty()) {
        return;
    }
    Runtime::BuildScope scope(runtime);
    constexpr float kSpacing = 0.9f, kInner = 5.5f, kPi = 3.14159265f;
    for (int i = 0; i < count; ++i) {
        const uint32_t mix = static_cast<uint32_t>(i) * 2654435761u;  // Knuth's multiplier
        const EnemyKindContent& kind = *kinds[(mix >> 16) % kinds.size()];
        const float r =
            std::sqrt(kInner * kInner + static_cast<float>(i) * kSpacing * kSpacing / kPi);
        const float angle = static_cast<float>(i) * 2.3999632f;
        GameObject& root = runtime.CreateObject("CrowdModel");
        root.transform().SetPosition(
            {centre.x + r * std::cos(angle), 0.0f, centre.z + r * std::sin(angle)});
        // Facing the character: the model's forward is +z.
        root.transform().SetRotation(
            Euler(0.0f, std::atan2(-std::cos(angle), -std::sin(angle)) * kRadToDeg, 0.0f));
        root.AddComponent<BlobShadow>(kind.radius * kind.look.scale);
        GameObject& rotator = runtime.CreateObject("Rotator", &root.transform());
        BuildEnemyModel(rotator, kind.look, kind.shape);
    }
}

void BM_RenderBattle(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const int enemies = static_cast<int>(state.range(0));
    GlesRenderer gles(GlesOptions{false, true});
    HeldRenderer renderer(gles);
    AppOptions options;
    options.scene = 1;
    options.seed = 7;
    options.windowWidth = static_cast<int>(state.range(1));
    options.windowHeight = static_cast<int>(state.range(2));
    for (const char* name : {"boomerang", "cocktail", "fire-boots", "knives", "laser",
                             "little-buddy", "multishot", "rocket", "saws", "soul-collector"}) {
        options.abilities.push_back(std::string(name) + ":4");
    }
    std::ostringstream out, err;
    {
        App app(options, renderer, nullptr, out, err);
        if (!app.Start()) {
            state.SkipWithError(("the game did not start: " + err.str()).c_str());
            return;
        }
        LevelContent level;
        std::string error;
        if (!LoadLevelContent(ContentFolder(), level, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bool running = true;
        for (int i = 0; i < 120 && running; ++i) {  // two seconds: the abilities are out
            running = app.Tick();
        }
        const int live = std::min(enemies, EnemyManager::kMaxOnScene);
        PlaceCrowdModels(app.GetRuntime(), level, enemies - live);
        for (int i = 0; i < 30 && running; ++i) {  // the mobs are hit; numbers rise
            FillRegistry(app.GetRuntime(), live);
            running = app.Tick();
        }
        for (int i = 0; i < 3; ++i) {  // warm: buffers grown, glyphs laid out once
            gles.Render(app.GetRuntime());
        }
        glFinish();
        for (auto _ : state) {
            state.PauseTiming();
            if (running) {
                FillRegistry(app.GetRuntime(), live);
                running = app.Tick();
            }
            state.ResumeTiming();
            gles.Render(app.GetRuntime());
            glFinish();
        }
        const FrameStats& stats = gles.LastFrameStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["instances"] = stats.instances;
        state.counters["culled"] = stats.culled;
        state.counters["triangles"] = stats.triangles;
        state.counters["ui_quads"] = stats.uiQuads;
        state.SetLabel(gles.GpuName());
        // GUNWAKE_BENCH_SHOTS=folder: the last frame of each case, to look at.
        if (const char* folder = std::getenv("GUNWAKE_BENCH_SHOTS")) {
            const std::string path = std::string(folder) + "/battle-" + std::to_string(enemies) +
                                     "-" + std::to_string(options.windowWidth) + "x" +
                                     std::to_string(options.windowHeight) + ".png";
            gles.SaveScreenshot(path, &error);
        }
        app.Finish();
    }
}
BENCHMARK(BM_RenderBattle)
    ->ArgNames({"enemies", "w", "h"})
    ->Args({60, 1280, 720})
    ->Args({600, 1280, 720})
    ->Args({3000, 1280, 720})
    ->Args({60, 540, 960})
    ->Args({600, 540, 960})
    ->Args({3000, 540, 960})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
