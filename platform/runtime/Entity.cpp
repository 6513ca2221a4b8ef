#include "platform/runtime/Entity.h"

namespace gw {
namespace {

// One table for the process: ids stay unique across runtimes made one after another in
// tests, and a handle from a torn-down runtime simply answers null.
struct EntityTable {
    std::vector<Entity::Slot> slots{1};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
};

EntityTable& Table() {
    static EntityTable table;
    return table;
}

}  // namespace

Entity::Entity() {
    EntityTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
        slots_ = table.slots.data();
        slotCount_ = table.slots.size();
    }
    Slot& slot = table.slots[index];
    slot.entity = this;
    id_ = {index, slot.generation};
}

Entity::~Entity() {
    EntityTable& table = Table();
    Slot& slot = table.slots[id_.index];
    slot.entity = nullptr;
    ++slot.generation;
    table.freeSlots.push_back(id_.index);
}

size_t Entity::LiveCount() {
    const EntityTable& table = Table();
    return table.slots.size() - 1 - table.freeSlots.size();
}

}  // namespace gw
