// The browser's loop around App: the page's animation frames call Tick, one frame each;
// nothing blocks, so the page stays responsive and no stack unwinding tricks are needed.
// Replaces app/DesktopLoop.cpp in a web build.
//
// emscripten_set_main_loop_arg(…, simulate_infinite_loop = 1) never returns to its caller:
// everything the frames use lives on the heap (the App, and the renderer that
// RunGame(options, err) made with make_unique), never in a caller's stack frame, which
// the runtime reuses once the first frame runs.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/App.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Storage.h"
#include "platform/storage/web/BrowserFileBackend.h"

namespace gw {
namespace {

struct BrowserGame {
    App* app = nullptr;
    bool headless = false;
    bool timingSet = false;
};

void EndGame(BrowserGame* game) {
    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    const int code = game->app->Finish();
    delete game->app;
    delete game;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    emscripten_force_exit(code);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* arg);

void BrowserFrame(void* arg) {
    auto* game = static_cast<BrowserGame*>(arg);
    if (!game->headless) {
        // One frame per animation frame; fast-forwarded, the rest of a group, whose last
        // frame is the one drawn (a frame run when the page hid may have begun it).
        const int group = game->app->FramesPerShownFrame();
        do {
            if (!game->app->Tick()) {
                EndGame(game);
                return;
            }
        } while (game->app->Frames() % group != 0);
        return;
    }
    // Headless (under node, or a bot battle in a page with no window): no screen to wait
    // for, so as many frames as fit in a slice of wall time, then back to the event loop.
    if (!game->timingSet) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
        game->timingSet = true;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(20);
    do {
        if (!game->app->Tick()) {
            EndGame(game);
            return;
        }
    } while (Clock::now() < until);
}

// A hidden page gets no more animation frames, so the frame that would see the window's
// "hidden" event (and pause the battle, as a minimised desktop window does) would only run
// on coming back, together with "shown". One frame right away, when the page hides,
// applies it. SDL's own handler of the same event runs first (it was registered when the
// window opened), so the event is already queued for this frame.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    auto* game = static_cast<BrowserGame*>(arg);
    if (event->hidden && !game->headless && !game->app->Tick()) {
        EndGame(game);
    }
    return EM_FALSE;
}

}  // namespace

int RunGame(const AppOptions& options, Renderer& renderer, std::ostream& err, InputSource* input) {
    // The data folder is an IDBFS mount; every write to it is flushed to IndexedDB.
    Storage::SetBackend(&BrowserFiles());
    auto* game = new BrowserGame;
    game->app = new App(options, renderer, input, std::cout, err);
    game->headless = renderer.IsHeadless();
    if (!game->app->Start()) {
        const int code = game->app->Finish();
        delete game->app;
        delete game;
        return code;
    }
    emscripten_set_visibilitychange_callback(game, EM_FALSE, OnVisibilityChange);
    emscripten_set_main_loop_arg(BrowserFrame, game, 0, 1);
    return 0;  // not reached: the browser's frames run the game from here on
}

}  // namespace gw
