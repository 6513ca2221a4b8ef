#pragma once
// Multicast events. Listeners are called synchronously, in the order they subscribed. A
// listener bound to an owner is skipped once that owner is gone, so listeners never have
// to unsubscribe (scene objects that listened to a static event simply stop hearing it).
// The entries of gone owners are dropped after a raise and, for an event that is seldom
// or never raised (the player's death in a run that is won), when subscribing has doubled
// the list since the last clean-up: scene loads over many runs never grow it.
//
// Usage:
//   static Event<> OnPlayerDeath;
//   OnPlayerDeath.Subscribe(*this, [this] { Stop(); });
//   OnPlayerDeath.Invoke();

#include <algorithm>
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
        PruneWhenGrown();
        entries_.push_back({owner.Id(), true, std::move(fn)});
    }
    // A listener that lives as long as the event (static code).
    void Subscribe(Listener fn) {
        PruneWhenGrown();
        entries_.push_back({{}, false, std::move(fn)});
    }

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
    // Entries held, those of gone owners not yet dropped included.
    size_t EntryCount() const { return entries_.size(); }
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
        pruneAt_ = std::max<size_t>(kFirstPrune, 2 * entries_.size());
    }
    // Amortised: a subscription costs O(1) however many owners have gone.
    void PruneWhenGrown() {
        if (depth_ == 0 && entries_.size() >= pruneAt_) {
            Prune();
        }
    }

    static constexpr size_t kFirstPrune = 16;
    // A deque keeps a running listener in place when another subscribes during the call.
    std::deque<Entry> entries_;
    size_t pruneAt_ = kFirstPrune;
    int depth_ = 0;
};

}  // namespace gw
