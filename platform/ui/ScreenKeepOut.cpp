#include "platform/ui/ScreenKeepOut.h"

#include <algorithm>
#include <cmath>

#include "platform/math/PortableMath.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"

namespace gw {
namespace {

// Every keep-out that was ever enabled and still exists; dead entries are pruned on read.
std::vector<Handle<ScreenKeepOut>>& Registry() {
    static std::vector<Handle<ScreenKeepOut>> registry;
    return registry;
}

Canvas* ScreenCanvasOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) {
            return canvas->IsWorldSpace() ? nullptr : canvas;
        }
    }
    return nullptr;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// The shift along one axis that brings [lo, lo + size] inside [min, max]; a card larger
// than the span is centred on it.
float Inside(float lo, float size, float min, float max) {
    if (size >= max - min) {
        return (min + max - size) * 0.5f - lo;
    }
    if (lo < min) {
        return min - lo;
    }
    if (lo + size > max) {
        return max - (lo + size);
    }
    return 0.0f;
}

Rect Moved(const Rect& r, Vec2 by) {
    return {r.x + by.x, r.y + by.y, r.width, r.height};
}

// A card pushed exactly to an edge may miss it by a rounding error; this much is fine.
constexpr float kSlack = 0.01f;
// Pushed this far past a keep-out's edge, so the card never touches it.
constexpr float kGap = 1.0f;

bool Clear(const Rect& card, const Rect& screen, const std::vector<Rect>& keepOuts) {
    if (card.x < screen.x - kSlack || card.y < screen.y - kSlack ||
        card.XMax() > screen.XMax() + kSlack || card.YMax() > screen.YMax() + kSlack) {
        return false;
    }
    return std::none_of(keepOuts.begin(), keepOuts.end(),
                        [&](const Rect& k) { return Overlaps(card, k); });
}

}  // namespace

void ScreenKeepOut::OnEnable() {
    if (registration_ != 0) {
        return;  // still listed from an earlier enable
    }
    registration_ = 1;
    Registry().push_back(Handle<ScreenKeepOut>(*this));
}

void ScreenKeepOut::Collect(const Runtime& runtime, Vec2 screenSize, std::vector<Rect>& out) {
    // One layout per canvas per call: the HUD's keep-outs share a canvas.
    static CanvasLayout layout;
    out.clear();
    auto& registry = Registry();
    std::erase_if(registry, [](const Handle<ScreenKeepOut>& k) { return !k; });
    const Canvas* laidOut = nullptr;
    for (const Handle<ScreenKeepOut>& handle : registry) {
        const ScreenKeepOut* keepOut = handle.Get();
        const GameObject& object = keepOut->gameObject();
        if (&object.runtime() != &runtime || !keepOut->IsActiveAndEnabled()) {
            continue;
        }
        Canvas* canvas = ScreenCanvasOf(object);
        if (!canvas || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        if (canvas != laidOut) {
            layout.Build(*canvas, screenSize);
            laidOut = canvas;
        }
        if (const UiElement* e = layout.Find(object); e && e->rect.width > 0.0f) {
            out.push_back(e->rect);
        }
    }
}

bool PlaceClear(const Rect& card, const Rect& screen, const std::vector<Rect>& keepOuts,
                Vec2* shift) {
    const Vec2 onScreen{Inside(card.x, card.width, screen.x, screen.XMax()),
                        Inside(card.y, card.height, screen.y, screen.YMax())};
    if (Clear(Moved(card, onScreen), screen, keepOuts)) {
        *shift = onScreen;
        return true;
    }
    // Candidates: each way out of each rectangle the card covers, from the on-screen
    // place, and then the same once more from each of those, for a card squeezed between
    // two rectangles (a bar above, the screen edge beside). The nearest clear one wins.
    constexpr int kMaxCandidates = 64;
    Vec2 candidates[kMaxCandidates];
    int count = 0;
    const auto addWaysOut = [&](Vec2 from) {
        const Rect at = Moved(card, from);
        for (const Rect& k : keepOuts) {
            if (!Overlaps(at, k) || count + 4 > kMaxCandidates) {
                continue;
            }
            candidates[count++] = from + Vec2{k.x - at.XMax() - kGap, 0.0f};
            candidates[count++] = from + Vec2{k.XMax() - at.x + kGap, 0.0f};
            candidates[count++] = from + Vec2{0.0f, k.y - at.YMax() - kGap};
            candidates[count++] = from + Vec2{0.0f, k.YMax() - at.y + kGap};
        }
    };
    addWaysOut(onScreen);
    const int firstRound = count;
    for (int i = 0; i < firstRound; ++i) {
        addWaysOut(candidates[i]);
    }
    bool found = false;
    float best = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (!Clear(Moved(card, candidates[i]), screen, keepOuts)) {
            continue;
        }
        const float distance = Math::Hypot(candidates[i].x, candidates[i].y);
        if (!found || distance < best) {
            found = true;
            best = distance;
            *shift = candidates[i];
        }
    }
    return found;
}

}  // namespace gw
