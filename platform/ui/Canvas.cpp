#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Entity.h"

namespace gw {

namespace {

struct Registered {
    Handle<Canvas> canvas;
    long long order;
};

// Every canvas that was ever enabled and still exists; dead entries are pruned on read.
std::vector<Registered>& Registry() {
    static std::vector<Registered> registry;
    return registry;
}

long long g_nextRegistration = 1;

}  // namespace

float Canvas::ScaleFactor(Vec2 screenSize) const {
    if (IsWorldSpace()) {
        return 1.0f;
    }
    return ScaleFactorFor(referenceResolution, matchWidthOrHeight, screenSize);
}

float Canvas::ScaleFactorFor(Vec2 reference, float matchWeight, Vec2 screenSize) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    // Matching in log space keeps portrait and landscape symmetric: half way between a
    // factor 2 and a factor 0.5 is 1, not 1.25.
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    const float match = Clamp01(matchWeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::CanvasSize(Vec2 screenSize) const {
    if (IsWorldSpace()) {
        return worldSize;
    }
    return screenSize / ScaleFactor(screenSize);
}

void Canvas::OnEnable() {
    if (registration_ != 0) {
        return;  // still listed from an earlier enable; keeps its place among equals
    }
    registration_ = g_nextRegistration++;
    Registry().push_back({Handle<Canvas>(*this), registration_});
}

void Canvas::OnDisable() {}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    auto& registry = Registry();
    std::erase_if(registry, [](const Registered& r) { return !r.canvas; });
    for (const Registered& r : registry) {
        Canvas* c = r.canvas.Get();
        if (c->IsActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->registration_ < b->registration_;
    });
}

}  // namespace gw
