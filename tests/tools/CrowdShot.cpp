// gunwake-crowd-shot: the game as `gunwake` runs it, with a crowd of idle mobs set around
// the character at a chosen frame (app/Crowd.h), so a screenshot can show the
// character's abilities at work in a crowd.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/dev/tests/tools/gunwake-crowd-shot
//       --at 300 --crowd 60 --scene 1 --ability saws:4 --window 540x960 --frames 330
//       --screenshot crowd.png
//
// Every flag but --at and --crowd is the game's own (the game's --crowd and --crowd-at do
// the same counting frames from the battle's start). The mobs come from the battle's own
// pools (bosses, ghosts, flowers and dragons are left alone) and walk in as spawned ones do.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/Crowd.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"

namespace gw {
std::unique_ptr<Renderer> MakeWindowRenderer();
}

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
            std::cerr << "gunwake-crowd-shot: placed " << gw::PlaceCrowd(app.GetRuntime(), crowd)
                      << " mobs\n";
        }
    }
    return app.Finish();
}
