#pragma once
// A pool of objects used first-in-first-out: TakeFrontToBack() gives the member used longest
// ago, even if it is still in play, and makes it the newest. Members are held through
// handles, so one destroyed behind the pool's back reads as null instead of dangling.
//
// A pool may grow while in use (a bullet pool fills one projectile a frame while the gun
// already fires): a new member joins the back of the queue. With Reserve() up front neither
// growing nor taking allocates.
//
// Usage:
//   HandleRing<Money> coins;
//   coins.PushBack(*coin);                       // at set-up
//   if (Money* coin = coins.TakeFrontToBack()) coin->Spawn(...);

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/runtime/Entity.h"

namespace gw {

template <class T>
class HandleRing {
  public:
    void Reserve(size_t count) { items_.reserve(count); }
    void Clear() {
        items_.clear();
        head_ = 0;
    }
    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    // Joins the back of the queue.
    void PushBack(T& member) {
        // The vector holds the queue rotated to start at `head_`; its back sits just before
        // the head, or at the end while the queue is not rotated.
        if (head_ == 0) {
            items_.emplace_back(member);
            return;
        }
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_), Handle<T>(member));
        ++head_;
    }

    // The front of the queue, moved to the back; null when the ring is empty or that
    // member is gone.
    T* TakeFrontToBack() {
        if (items_.empty()) {
            return nullptr;
        }
        T* front = items_[head_].Get();
        head_ = head_ + 1 < items_.size() ? head_ + 1 : 0;
        return front;
    }

    // The member used longest ago among those `idle` accepts, moved to the back; null when
    // `idle` accepts none. When the front is busy, the idle member found trades places with
    // it, so the busy one keeps its turn right behind the front.
    template <class Idle>
    T* TakeFrontToBackIf(Idle&& idle) {
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t at = (head_ + i) % n;
            T* member = items_[at].Get();
            if (member && idle(*member)) {
                std::swap(items_[at], items_[head_]);
                return TakeFrontToBack();
            }
        }
        return nullptr;
    }

    // The member `i` places from the front of the queue.
    T* At(size_t i) const {
        return i < items_.size() ? items_[(head_ + i) % items_.size()].Get() : nullptr;
    }

    // Every member in storage order (the order they joined, until the pool grew in use).
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const Handle<T>& operator[](size_t i) const { return items_[i]; }

  private:
    std::vector<Handle<T>> items_;
    size_t head_ = 0;
};

}  // namespace gw
