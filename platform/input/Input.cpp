/*
 * Collects key, pointer and stick input into one process-wide State and answers the game's queries
 * from it. Each source ends in FeedKey, the private Pointer*At functions or the stick and scripted
 * setters, whether it arrives through Apply or directly. Changes to held take effect at once,
 * while edges wait in the pending fields until BeginFrame moves them to the current frame and
 * EndFrame clears them. Pointers are passed on to the shared PointerDispatcher as they arrive.
 * GetAxes mixes the steering sources when asked. Nothing here takes a lock, so feeding and reading
 * belong on one thread.
 */
#include "platform/input/Input.h"

#include <array>
#include <bitset>
#include <cmath>
#include <vector>

#include "platform/input/Joystick.h"
#include "platform/runtime/Log.h"

namespace gw {

namespace {

struct State {
    Vec2 screenSize{1080.0f, 1920.0f};
    std::bitset<kKeyCount> held;
    std::bitset<kKeyCount> pendingDown, pendingUp;  // edges fed since the last BeginFrame
    std::bitset<kKeyCount> down, up;                // edges of this frame
    std::array<PointerState, Input::kMaxPointers> pointers{};
    bool pendingPointerEdge = false;
    bool pointerEdge = false;
    Vec2 stick{0.0f};
    Vec2 scripted{0.0f};
    bool warnedAxisName = false;
    bool focused = true;
    std::vector<Joystick*> joysticks;  // scratch
};

State& S() {
    // Built on first use, so calls made while other globals are being initialised still find it
    // ready.
    static State state;
    return state;
}

PointerDispatcher& SharedDispatcher() {
    static PointerDispatcher dispatcher;
    return dispatcher;
}

size_t Index(Key key) {
    return static_cast<size_t>(key);
}

Vec2 ToUi(Vec2 window) {
    // Flips y with the current height: at 1920, a window y of 100 becomes 1820. The screen size
    // must therefore be set before positions are fed.
    return {window.x, S().screenSize.y - window.y};
}

// Passing -1 finds a free slot, since that is the id a cleared PointerState carries.
PointerState* FindPointer(int id) {
    for (PointerState& p : S().pointers) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

// Opposite keys cancel to 0, and holding both keys for one direction still gives 1, not 2.
float KeyAxis(Key negA, Key negB, Key posA, Key posB) {
    const auto& held = S().held;
    const float pos = held[Index(posA)] || held[Index(posB)] ? 1.0f : 0.0f;
    const float neg = held[Index(negA)] || held[Index(negB)] ? 1.0f : 0.0f;
    return pos - neg;
}

// Per axis, the source that deflects the most wins.
float Strongest(float a, float b) {
    // The comparison is strict, so on a tie the first argument stays: 1 against -1 gives 1.
    return std::abs(b) > std::abs(a) ? b : a;
}

}  // namespace

float Input::gamepadDeadZone = 0.2f;

PointerDispatcher& Input::Dispatcher() {
    return SharedDispatcher();
}

void Input::SetScreenSize(Vec2 size) {
    S().screenSize = size;
}
Vec2 Input::ScreenSize() {
    return S().screenSize;
}

void Input::FeedKey(Key key, bool isDown) {
    if (key == Key::Unknown || key == Key::Count) {
        return;
    }
    State& s = S();
    const size_t i = Index(key);
    if (isDown == s.held[i]) {
        return;  // auto-repeat, or a release we never saw pressed
    }
    // A press and release between two frames leave held false but set both pending bits, so
    // GetKeyDown and GetKeyUp are both true in the next frame while GetKey is false.
    s.held[i] = isDown;
    (isDown ? s.pendingDown : s.pendingUp)[i] = true;
}

void Input::FeedPointerDown(int pointerId, Vec2 windowPosition) {
    PointerDownAt(pointerId, ToUi(windowPosition));
}

void Input::FeedPointerMove(int pointerId, Vec2 windowPosition) {
    PointerMoveAt(pointerId, ToUi(windowPosition));
}

void Input::FeedPointerUp(int pointerId, Vec2 windowPosition) {
    PointerUpAt(pointerId, ToUi(windowPosition));
}

void Input::PointerDownAt(int pointerId, Vec2 ui) {
    if (FindPointer(pointerId)) {
        PointerUpAt(pointerId, ui);  // a lost release ends the old press
    }
    PointerState* slot = FindPointer(-1);
    // With all slots taken the press is dropped and the dispatcher never hears of it. Its later
    // moves and release find no slot and are ignored too.
    if (!slot) {
        return;
    }
    slot->id = pointerId;
    slot->position = ui;
    slot->held = true;
    slot->overUi = Dispatcher().PointerDown(pointerId, ui, S().screenSize);
    S().pendingPointerEdge = true;
}

void Input::PointerMoveAt(int pointerId, Vec2 ui) {
    PointerState* p = FindPointer(pointerId);
    if (!p) {
        return;  // a mouse moving with no button held
    }
    p->position = ui;
    Dispatcher().PointerMove(pointerId, p->position, S().screenSize);
}

void Input::PointerUpAt(int pointerId, Vec2 ui) {
    PointerState* p = FindPointer(pointerId);
    if (!p) {
        return;
    }
    *p = PointerState{};
    // The slot is cleared before this call, so code run from it already sees the pointer gone. The
    // position has to come from the argument for the same reason.
    Dispatcher().PointerUp(pointerId, ui, S().screenSize);
    S().pendingPointerEdge = true;
}

void Input::FeedGamepadStick(Vec2 stick) {
    stick = glm::clamp(stick, Vec2(-1.0f), Vec2(1.0f));
    const float length = glm::length(stick);
    // Radial dead zone, rescaled so the stick still reaches full deflection smoothly.
    if (length <= gamepadDeadZone || length <= 0.0f) {
        S().stick = {0.0f, 0.0f};
        return;
    }
    // With a dead zone of 0.2, a stick at (0.6, 0) scales to 0.4 / 0.8 and gives (0.5, 0). The
    // corner (1, 1) has length 1.41 and is capped to length 1.
    const float scaled = std::min(1.0f, (length - gamepadDeadZone) / (1.0f - gamepadDeadZone));
    S().stick = stick * (scaled / length);
}

void Input::SetScriptedAxes(Vec2 axes) {
    S().scripted = glm::clamp(axes, Vec2(-1.0f), Vec2(1.0f));
}

void Input::Apply(const InputRecord& record) {
    State& s = S();
    // The size comes first because the pointer events below are converted with it. A record
    // without a positive size keeps the previous one.
    if (record.screenSize.x > 0.0f && record.screenSize.y > 0.0f) {
        s.screenSize = record.screenSize;
    }
    if (s.focused != record.focused) {
        s.focused = record.focused;
        if (!s.focused) {
            ReleaseAll();  // a press must not stick while the window is away
        }
    }
    FeedGamepadStick(record.padStick);
    for (const InputEvent& e : record.events) {
        switch (e.type) {
            case InputEventType::KeyDown:
                FeedKey(e.key, true);
                break;
            case InputEventType::KeyUp:
                FeedKey(e.key, false);
                break;
            case InputEventType::PointerDown:
                PointerDownAt(e.pointerId, CanvasToPixels(e.position, s.screenSize));
                break;
            case InputEventType::PointerMove:
                PointerMoveAt(e.pointerId, CanvasToPixels(e.position, s.screenSize));
                break;
            case InputEventType::PointerUp:
                PointerUpAt(e.pointerId, CanvasToPixels(e.position, s.screenSize));
                break;
        }
    }
}

bool Input::HasFocus() {
    return S().focused;
}

void InputFrame::BeginFrame() {
    // Must run before Input::BeginFrame, or the edges in this record would show up one frame late.
    Input::Apply(record);
    Input::BeginFrame();
}

void InputFrame::EndFrame() {
    Input::EndFrame();
}

void Input::BeginFrame() {
    State& s = S();
    s.down = s.pendingDown;
    s.up = s.pendingUp;
    s.pendingDown.reset();
    s.pendingUp.reset();
    s.pointerEdge = s.pendingPointerEdge;
    s.pendingPointerEdge = false;
}

void Input::EndFrame() {
    State& s = S();
    s.down.reset();
    s.up.reset();
    s.pointerEdge = false;
}

void Input::ReleaseAll() {
    State& s = S();
    // Taken from held before it is cleared, so each key that was down still reports a release in
    // the next frame. Scripted axes are left as they are.
    s.pendingUp |= s.held;
    s.held.reset();
    for (PointerState& p : s.pointers) {
        p = PointerState{};
    }
    s.stick = {0.0f, 0.0f};
    Dispatcher().CancelAll();
}

// Unlike ReleaseAll, this also drops waiting and current edges, so no key release is reported
// afterwards.
void Input::Reset() {
    Dispatcher().CancelAll();
    const Vec2 size = S().screenSize;
    State& s = S();
    s.held.reset();
    s.pendingDown.reset();
    s.pendingUp.reset();
    s.down.reset();
    s.up.reset();
    s.pointers = {};
    s.pendingPointerEdge = s.pointerEdge = false;
    s.stick = s.scripted = {0.0f, 0.0f};
    s.focused = true;
    s.screenSize = size;
    gamepadDeadZone = 0.2f;
}

Vec2 Input::GetPadStick() {
    return S().stick;
}

// Each axis is settled on its own: key D with the stick at (0.5, -0.8) gives (1, -0.8). On equal
// magnitude the earlier source wins, in the order keys, stick, scripted axes, on-screen joysticks.
Vec2 Input::GetAxes() {
    State& s = S();
    Vec2 axes{KeyAxis(Key::A, Key::Left, Key::D, Key::Right),
              KeyAxis(Key::S, Key::Down, Key::W, Key::Up)};
    axes = {Strongest(axes.x, s.stick.x), Strongest(axes.y, s.stick.y)};
    axes = {Strongest(axes.x, s.scripted.x), Strongest(axes.y, s.scripted.y)};
    Joystick::ActiveJoysticks(s.joysticks);
    for (const Joystick* j : s.joysticks) {
        axes = {Strongest(axes.x, j->Horizontal()), Strongest(axes.y, j->Vertical())};
    }
    return glm::clamp(axes, Vec2(-1.0f), Vec2(1.0f));
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") {
        return GetAxes().x;
    }
    if (name == "Vertical") {
        return GetAxes().y;
    }
    // One flag covers all names, so only the first unknown name is logged and a query repeated
    // each frame does not flood the log.
    if (!S().warnedAxisName) {
        S().warnedAxisName = true;
        Log::Warning("input: no axis named '" + std::string(name) +
                     "' (there are \"Horizontal\" and \"Vertical\")");
    }
    return 0.0f;
}

bool Input::GetKey(Key key) {
    // The range test must come first, as indexing a bitset out of range is undefined. Key::Unknown
    // reads as false because FeedKey refuses it.
    return key < Key::Count && S().held[Index(key)];
}
bool Input::GetKeyDown(Key key) {
    return key < Key::Count && S().down[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return key < Key::Count && S().up[Index(key)];
}

const PointerState& Input::GetPointerSlot(int index) {
    // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
    // throws as well.
    return S().pointers.at(static_cast<size_t>(index));
}

bool Input::AnyPointerDown() {
    return S().pointerEdge;
}

}  // namespace gw
