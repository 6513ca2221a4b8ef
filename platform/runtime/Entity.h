#pragma once
// Anything that can be destroyed (scene objects, components) is an Entity with a
// generational id. Handle<T> refers to one and answers null once it is gone, so nothing
// keeps a raw pointer across frames to something that may be destroyed.
//
// Usage:
//   Handle<Enemy> target = enemy;          // from a reference
//   if (Enemy* e = target.Get()) { ... }   // null once destroyed

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gw {

struct EntityId {
    uint32_t index = 0;  // 0 is never used, so a default id is "nothing"
    uint32_t generation = 0;
    bool operator==(const EntityId&) const = default;
};

class Entity {
  public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    EntityId Id() const { return id_; }

    // Looks an id up; null when it was never issued or its entity is gone. Inline: every
    // handle read in a frame comes through here.
    static Entity* Find(EntityId id) {
        if (id.index == 0 || id.index >= slotCount_) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.entity : nullptr;
    }
    // Entities alive in the process, over every runtime.
    static size_t LiveCount();

    // One entry of the process's table of ids.
    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 0;
    };

  private:
    // The process's table (see Entity.cpp), as Find reads it: kept in step whenever the
    // table grows.
    inline static const Slot* slots_ = nullptr;
    inline static size_t slotCount_ = 0;

    EntityId id_;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T& target) : id_(target.Id()) {}
    Handle(const T* target) : id_(target ? target->Id() : EntityId{}) {}

    T* Get() const { return static_cast<T*>(Entity::Find(id_)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    EntityId Id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Handle&) const = default;

  private:
    EntityId id_;
};

}  // namespace gw
