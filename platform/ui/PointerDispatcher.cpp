/*
 * Turns raw pointer calls into handler callbacks. A press lays out the screen canvases from the
 * topmost down until one is hit, climbs from the hit element to a handler and keeps it in a slot;
 * moves and the release then go to that stored handler, not to whatever lies under the finger by
 * then. canvases_ and layout_ are scratch space that HandlerAt overwrites, so pointers into them
 * must not outlive the call.
 */
#include "platform/ui/PointerDispatcher.h"

#include "platform/runtime/GameObject.h"

namespace gw {

PointerHandler* AsPointerHandler(Component* component) {
    return component ? dynamic_cast<PointerHandler*>(component) : nullptr;
}

Component* PointerDispatcher::HandlerAt(Vec2 position, Vec2 screenSize, PointerEvent* event,
                                        bool* overUi) {
    if (overUi) {
        *overUi = false;
    }
    Canvas::ActiveCanvases(canvases_);
    // Topmost canvas first.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas& canvas = **it;
        if (canvas.IsWorldSpace()) {
            continue;
        }
        layout_.Build(canvas, screenSize);
        const UiElement* hit = layout_.HitTest(position);
        if (!hit) {
            continue;
        }
        if (overUi) {
            *overUi = true;
        }
        // Filled even when no handler turns up; hitRect starts as the struck element's and is
        // replaced by the handler's own once one is found.
        if (event) {
            event->position = position;
            event->scaleFactor = layout_.ScaleFactor();
            event->hitRect = hit->rect;
        }
        // The nearest handler at or above the element, within the canvas.
        for (Transform* t = &hit->object->transform(); t; t = t->Parent()) {
            for (const auto& c : t->gameObject().Components()) {
                if (c->IsActiveAndEnabled() && !c->IsDestroying() && AsPointerHandler(c.get())) {
                    if (event) {
                        if (const UiElement* own = layout_.Find(t->gameObject())) {
                            event->hitRect = own->rect;
                        }
                    }
                    return c.get();
                }
            }
            // Checked after the canvas object's own components, so a handler on the canvas counts
            // but one above it does not.
            if (&t->gameObject() == &canvas.gameObject()) {
                break;
            }
        }
        return nullptr;  // blocked by a plain raycast target
    }
    return nullptr;
}

PointerDispatcher::Press* PointerDispatcher::FindPress(int pointerId) {
    for (Press& p : presses_) {
        if (p.pointerId == pointerId) {
            return &p;
        }
    }
    return nullptr;
}

const PointerDispatcher::Press* PointerDispatcher::FindPress(int pointerId) const {
    for (const Press& p : presses_) {
        if (p.pointerId == pointerId) {
            return &p;
        }
    }
    return nullptr;
}

bool PointerDispatcher::PointerDown(int pointerId, Vec2 position, Vec2 screenSize) {
    if (FindPress(pointerId)) {
        PointerUp(pointerId, position, screenSize);  // a lost release: end the old press
    }
    // Free slots carry -1, so this finds the first free one; real ids must not be negative.
    Press* slot = FindPress(-1);
    if (!slot) {
        return false;  // more fingers than we track; the extra one is ignored
    }
    PointerEvent event;
    event.pointerId = pointerId;
    bool overUi = false;
    Component* handler = HandlerAt(position, screenSize, &event, &overUi);
    // Filled before the callback, so a handler that calls back into the dispatcher finds this
    // press held. A press without a handler takes a slot too, which lets IsPointerOverUi answer
    // until release.
    slot->pointerId = pointerId;
    slot->overUi = overUi;
    slot->handler = Handle<Component>(handler);
    slot->event = event;
    if (PointerHandler* h = AsPointerHandler(handler)) {
        h->OnPointerDown(event);
    }
    return overUi;
}

void PointerDispatcher::PointerMove(int pointerId, Vec2 position, Vec2 /*screenSize*/) {
    Press* press = FindPress(pointerId);
    if (!press) {
        return;
    }
    Component* handler = press->handler.Get();
    if (!handler) {
        return;
    }
    if (!handler->IsActiveAndEnabled()) {
        AsPointerHandler(handler)->OnPointerCancel();
        // Later moves and the release then do nothing for this handler, so it is cancelled once;
        // the slot itself stays held until PointerUp.
        press->handler.Reset();
        return;
    }
    press->event.position = position;
    AsPointerHandler(handler)->OnPointerDrag(press->event);
}

void PointerDispatcher::PointerUp(int pointerId, Vec2 position, Vec2 screenSize) {
    Press* press = FindPress(pointerId);
    if (!press) {
        return;
    }
    // Copied out and the slot freed before any callback, so the handler may cancel or start
    // presses without touching this one.
    Handle<Component> handle = press->handler;
    PointerEvent event = press->event;
    *press = Press{};
    Component* handler = handle.Get();
    if (!handler) {
        return;
    }
    if (!handler->IsActiveAndEnabled()) {
        AsPointerHandler(handler)->OnPointerCancel();
        return;
    }
    event.position = position;
    // Hit tested afresh: if a panel has opened over the button since the press, this is false.
    const bool over = HandlerAt(position, screenSize) == handler;
    AsPointerHandler(handler)->OnPointerUp(event, over);
}

void PointerDispatcher::CancelAll() {
    for (Press& p : presses_) {
        if (p.pointerId < 0) {
            continue;
        }
        Handle<Component> handle = p.handler;
        p = Press{};
        if (Component* handler = handle.Get()) {
            AsPointerHandler(handler)->OnPointerCancel();
        }
    }
}

bool PointerDispatcher::IsPointerOverUi(int pointerId) const {
    const Press* press = FindPress(pointerId);
    return press && press->overUi;
}

}  // namespace gw
