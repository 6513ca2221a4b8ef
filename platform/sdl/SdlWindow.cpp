/*
 * Owns SDL's video start-up, one window with its GL context, and the event translator, all kept in
 * one State. Open builds them in order and, on a failure after SDL has started, calls Close to
 * undo the part already built. Each Pump drains SDL's queue: window and application events change
 * State, while the rest go to SdlEvents, which writes into the caller's record; the size, focus
 * and stick are filled in once the queue is empty. Drawing happens between Pump and Present, on
 * the context Open made current.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/SdlEvents.h"

namespace gw {
namespace {

constexpr const char* kNoDisplay =
    "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
    "SDL_VIDEODRIVER=offscreen draws without one";

// A null driver name counts as a real display here, so callers may pass SDL's answer unchecked.
bool DriverDrawsNowhere(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

struct SdlWindow::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    bool hidden = false;  // opened hidden on purpose: never counts as minimised
    // SDL reports focus and minimising only as changes, so both are remembered from one Pump to
    // the next.
    bool focused = true;
    bool minimized = false;
    bool fullscreen = false;
    std::string driver;
    sdl::SdlEvents events;
};

// The State lives as long as the object, open or closed, so the methods use state_ without a null
// check; an open window is told by State::window.
SdlWindow::SdlWindow() : state_(std::make_unique<State>()) {}

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::IsOpen() const {
    return state_->window != nullptr;
}

bool SdlWindow::Open(const WindowOptions& options, const SdlWindowOptions& sdlOptions,
                     std::string* error) {
    std::string scratch;
    // Failure paths write to err without asking whether the caller wanted a message.
    std::string& err = error ? *error : scratch;
    // Opening again replaces the old window; every early return below then leaves this object
    // closed.
    Close();
    State& s = *state_;
    // One press is one finger: touches must not also arrive as mouse clicks, nor clicks
    // as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Asks X11 window managers to keep compositing this window; the hint has to be set before the
    // window is created.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
        // SDL would probe every window system, print their complaints and then draw
        // nowhere; a player would see nothing.
        err = kNoDisplay;
        return false;
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        err = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Set as soon as SDL runs, because Close calls SDL_Quit only when this is true.
    s.sdlStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // The driver passes only if the environment names exactly it: "offscreen" with
    // SDL_VIDEODRIVER=offscreen goes on, while "dummy" with the variable unset is refused.
    if (DriverDrawsNowhere(driver) && !(requested && std::strcmp(requested, driver) == 0)) {
        // SDL falls back to drawing nowhere when no display answers; a player would see
        // nothing, so that is only done when asked for.
        err = kNoDisplay;
        Close();
        return false;
    }
    s.driver = driver ? driver : "";
    // SDL reads these attributes when it creates the window and context, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, sdlOptions.depthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= sdlOptions.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    s.hidden = sdlOptions.hidden;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        s.fullscreen = true;
    }
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!s.window) {
        // The message is built before Close, which clears the driver name.
        err = "cannot open a window (" + s.driver + "): " + SDL_GetError();
        Close();
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        err = "cannot create an OpenGL ES 3.0 context (" + s.driver + "): " + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    if (sdlOptions.vsync && !DriverDrawsNowhere(driver)) {
        // Adaptive sync tears a late frame instead of halving the rate; not every driver
        // has it.
        if (SDL_GL_SetSwapInterval(-1) != 0) {
            SDL_GL_SetSwapInterval(1);
        }
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    s.focused = true;
    s.minimized = false;
    s.events.Open(s.window);
    return true;
}

// Takes things down in the reverse of Open's order: the controller while SDL still runs, the
// context before its window, SDL_Quit last. Each step checks its own handle, so this also serves a
// half-finished Open and a second call.
void SdlWindow::Close() {
    State& s = *state_;
    s.events.Close();
    if (s.context) {
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
    }
    if (s.window) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    if (s.sdlStarted) {
        SDL_Quit();
        s.sdlStarted = false;
    }
    s.driver.clear();
}

// Asks SDL each time instead of caching, so a resize shows at once; a closed window gives 0.
int SdlWindow::Width() const {
    int w = 0, h = 0;
    if (state_->window) {
        SDL_GL_GetDrawableSize(state_->window, &w, &h);
    }
    return w;
}

int SdlWindow::Height() const {
    int w = 0, h = 0;
    if (state_->window) {
        SDL_GL_GetDrawableSize(state_->window, &w, &h);
    }
    return h;
}

// The reference is to the live string, so a later Close empties what the caller holds.
const std::string& SdlWindow::DriverName() const {
    return state_->driver;
}

void SdlWindow::ToggleFullscreen() {
    State& s = *state_;
    if (!s.window) {
        return;
    }
    s.fullscreen = !s.fullscreen;
    // The desktop kind of fullscreen keeps the display's current mode; 0 returns to a window.
    SDL_SetWindowFullscreen(s.window, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::Present() {
    if (state_->window) {
        SDL_GL_SwapWindow(state_->window);
    }
}

void SdlWindow::Pump(InputRecord& record) {
    State& s = *state_;
    if (!s.window) {
        // A closed window reads as a request to quit, so a loop that runs until quit ends.
        record.quit = true;
        return;
    }
    // Pointer events are converted with this size, so it must be set before the first one is
    // handled.
    s.events.BeginFrame(Width(), Height());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                record.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                s.minimized = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                s.minimized = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        s.focused = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        s.focused = false;
                        s.events.FocusLost();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // A window opened hidden stays visible to the game: with hidden true this
                        // stores false, otherwise true.
                        s.minimized = !s.hidden;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        s.minimized = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Later pointer events of this poll are measured on the new size.
                        s.events.BeginFrame(Width(), Height());
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Holding F11 toggles once, since only the first press has repeat 0.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    ToggleFullscreen();
                    break;
                }
                s.events.Handle(e, record);
                break;
            default:
                s.events.Handle(e, record);
                break;
        }
    }
    // Read after the loop, so a resize handled in this poll is already included.
    record.screenSize = {static_cast<float>(Width()), static_cast<float>(Height())};
    // A minimised window counts as unfocused even if no focus-lost event came: focused true with
    // minimized true gives false for both fields.
    record.focused = s.focused && !s.minimized;
    record.visible = !s.minimized;
    record.padStick = s.events.Stick();
}

}  // namespace gw
