#pragma once
// Multicast events. Listeners are called synchronously, in the order they subscribed. A
// listener bound to an owner is skipped once that owner is gone, so listeners never have
// to unsubscribe (scene objects that listened to a static event simply stop hearing it).
//
// Usage:
//   static Event<> OnPlayerDeath;
//   OnPlayerDeath.Subscribe(*this, [this] { Stop(); });
//   OnPlayerDeath.Invoke();

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

#include "platform/runtime/Entity.h"

namespace gw {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    void Subscribe(const Entity& owner, Listener fn) {
        entries_.push_back({owner.Id(), true, std::move(fn)});
    }
    // A listener that lives as long as the event (static code).
    void Subscribe(Listener fn) { entries_.push_back({{}, false, std::move(fn)}); }

    void Invoke(Args... args) {
        // Listeners added while raising are heard from the next raise on.
        const size_t count = entries_.size();
        ++depth_;
        for (size_t i = 0; i < count; ++i) {
            Entry& e = entries_[i];
            if (e.owned && !Entity::Find(e.owner)) {
                continue;
            }
            e.fn(args...);
        }
        --depth_;
        if (depth_ == 0) {
            Prune();
        }
    }

    void Clear() { entries_.clear(); }
    // Listeners whose owner still exists.
    size_t ListenerCount() const {
        size_t n = 0;
        for (const Entry& e : entries_) {
            n += (!e.owned || Entity::Find(e.owner)) ? 1 : 0;
        }
        return n;
    }

  private:
    struct Entry {
        EntityId owner;
        bool owned;
        Listener fn;
    };

    void Prune() {
        std::erase_if(entries_, [](const Entry& e) { return e.owned && !Entity::Find(e.owner); });
    }

    // A deque keeps a running listener in place when another subscribes during the call.
    std::deque<Entry> entries_;
    int depth_ = 0;
};

}  // namespace gw
