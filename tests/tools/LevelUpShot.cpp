// gunwake-levelup-shot: the game as `gunwake` runs it, with the debug key T pressed at a
// chosen frame, so a screenshot can show the level-up menu over a live battle.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/dev/tests/tools/gunwake-levelup-shot
//       --at 90 --scene 1 --seed 3 --window 540x960 --frames 100 --screenshot menu.png
//
// Every flag but --at is the game's own.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "platform/input/InputRecord.h"
#include "platform/render/Renderer.h"

namespace gw {
std::unique_ptr<Renderer> MakeWindowRenderer();
}

namespace {

// The window's events, plus T down at frame `at` and up one frame later.
class PressAt final : public gw::InputSource {
  public:
    PressAt(gw::InputSource* window, int64_t at) : window_(window), at_(at) {}
    void Pump(gw::InputRecord& record) override {
        if (window_) {
            window_->Pump(record);
        }
        if (frame_ == at_) {
            record.KeyDown(gw::Key::T);
        } else if (frame_ == at_ + 1) {
            record.KeyUp(gw::Key::T);
        }
        ++frame_;
    }

  private:
    gw::InputSource* window_;
    int64_t at_;
    int64_t frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    int64_t at = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--at" && i + 1 < argc) {
            at = std::stoll(argv[++i]);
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
        std::cerr << "gunwake-levelup-shot: this build has no window backend\n";
        return 1;
    }
    PressAt input(renderer->Events(), at);
    return gw::RunGame(options, *renderer, std::cerr, &input);
}
