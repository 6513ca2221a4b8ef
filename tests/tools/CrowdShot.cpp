// gunwake-crowd-shot: the game as `gunwake` runs it, with a crowd of idle pooled mobs put
// on rings around the character at a chosen frame, so a screenshot can show the
// character's abilities at work in a crowd.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/dev/tests/tools/gunwake-crowd-shot
//       --at 300 --crowd 60 --scene 1 --ability saws:4 --window 540x960 --frames 330
//       --screenshot crowd.png
//
// Every flag but --at and --crowd is the game's own. The mobs come from the battle's own
// pools (bosses, ghosts, flowers and dragons are left alone) and walk in as spawned ones do.

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"

namespace gw {
std::unique_ptr<Renderer> MakeWindowRenderer();
}

namespace {

// Up to `count` idle regular mobs on three rings 4.5 to 8.5 units around the character.
int PlaceCrowd(gw::Runtime& runtime, int count) {
    gw::Player* player = gw::Player::instance.Get();
    gw::EnemyManager* registry = gw::EnemyManager::instance.Get();
    if (!player || !registry) {
        return 0;
    }
    std::vector<gw::GameObject*> roots;
    runtime.RootObjects(roots);
    std::vector<gw::Enemy*> enemies;
    for (gw::GameObject* root : roots) {
        root->GetComponentsInChildren<gw::Enemy>(enemies, true);
    }
    const gw::Vec3 centre = player->transform().Position();
    int placed = 0;
    for (gw::Enemy* enemy : enemies) {
        if (placed >= count) {
            break;
        }
        if (enemy->gameObject().ActiveSelf() || dynamic_cast<gw::EnemyBoss*>(enemy) ||
            enemy->GetAIType() != gw::AIType::MoveToPlayer) {
            continue;
        }
        const int ring = placed % 3;
        const float angle = static_cast<float>(placed) * 2.3999632f;  // the golden angle
        const float r = 4.5f + 2.0f * static_cast<float>(ring);
        enemy->gameObject().SetActive(true);
        enemy->transform().SetPosition(
            {centre.x + r * std::cos(angle), 0.0f, centre.z + r * std::sin(angle)});
        enemy->Init(player->transform(), gw::AIType::MoveToPlayer);
        registry->AddEnemy(*enemy);
        ++placed;
    }
    return placed;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    int64_t at = 300;
    int crowd = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--at" && i + 1 < argc) {
            at = std::stoll(argv[++i]);
        } else if (arg == "--crowd" && i + 1 < argc) {
            crowd = std::stoi(argv[++i]);
        } else {
            args.push_back(arg);
        }
    }
    gw::AppOptions options;
    const gw::ParseOutcome outcome = gw::ParseAppOptions(args, options, std::cout, std::cerr);
    if (!outcome.run) {
        return outcome.exitCode;
    }
    std::unique_ptr<gw::Renderer> renderer = gw::MakeWindowRenderer();
    if (!renderer) {
        std::cerr << "gunwake-crowd-shot: this build has no window backend\n";
        return 1;
    }
    gw::App app(options, *renderer, renderer->Events(), std::cout, std::cerr);
    if (!app.Start()) {
        return app.Finish();
    }
    while (app.Tick()) {
        if (app.Frames() == at) {
            std::cerr << "gunwake-crowd-shot: placed " << PlaceCrowd(app.GetRuntime(), crowd)
                      << " mobs\n";
        }
    }
    return app.Finish();
}
