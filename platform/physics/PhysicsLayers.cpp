/*
 * Holds the layer names and a bit matrix in which bit b of word a says whether layers a and b
 * meet. Each accepted matrix change raises a counter, which PhysicsWorld::Step compares with its
 * own copy to reinsert the live volumes under new filters. Setters log a bad layer and change
 * nothing; lookups answer it with an empty or zero result.
 */
#include "platform/physics/PhysicsLayers.h"

#include "platform/runtime/Log.h"

namespace gw {
namespace {
bool InRange(int layer) {
    return layer >= 0 && layer < kLayerCount;
}
}  // namespace

PhysicsLayers::PhysicsLayers() {
    matrix_.fill(kAllLayers);
    names_[0] = "Default";
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error("physics layer " + std::to_string(layer) + " cannot be named \"" + name +
                   "\": layers are 0 to 31");
        return;
    }
    names_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& PhysicsLayers::Name(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return InRange(layer) ? names_[static_cast<size_t>(layer)] : none;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        // With duplicate names the lowest layer wins.
        if (names_[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("physics layer mask: no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        mask |= LayerBit(layer);
    }
    return mask;
}

void PhysicsLayers::SetCollides(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("physics collision matrix: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must both be 0 to 31");
        return;
    }
    // For a == b both references are the same word, and setting or clearing its bit twice is
    // harmless.
    uint32_t& rowA = matrix_[static_cast<size_t>(a)];
    uint32_t& rowB = matrix_[static_cast<size_t>(b)];
    if (collide) {
        rowA |= LayerBit(b);
        rowB |= LayerBit(a);
    } else {
        rowA &= ~LayerBit(b);
        rowB &= ~LayerBit(a);
    }
    // Rises even when the bits were already so, which costs a full reinsertion at the next step.
    ++revision_;
}

bool PhysicsLayers::Collides(int a, int b) const {
    return InRange(a) && InRange(b) && (matrix_[static_cast<size_t>(a)] & LayerBit(b)) != 0;
}

uint32_t PhysicsLayers::CollisionMask(int layer) const {
    return InRange(layer) ? matrix_[static_cast<size_t>(layer)] : 0u;
}

}  // namespace gw
