#pragma once
// A pool of template copies, made up front and handed out as a first-in-first-out ring.
// Fill() builds every copy at set-up (each readied by a callback, usually "hide it"),
// Take() hands out the member used longest ago even if it is still in play, TakeIdle()
// the member used longest ago among those not in play. A pool never grows by itself: a
// battle allocates nothing for it after set-up. Members are held through handles, so one
// destroyed behind the pool's back reads as gone instead of dangling.
//
// Usage:
//   TemplatePool<Money> coins;
//   coins.Fill(runtime, coinTemplate, 50, &transform(), [](Money& m) { m.Hide(); });
//   if (Money* coin = coins.Take()) coin->Spawn(position, 5, 25);       // FIFO, may steal
//   if (Enemy* e = enemies.TakeIdle([](Enemy& e) { return !e.gameObject().ActiveSelf(); }))
//       e->Init(...);                                                   // only a free one
//   for (const Handle<Money>& coin : coins) { ... }                     // every member
//
// A pool filled over several frames (one copy a frame) calls Reserve() once and Add() for
// each copy; a new member joins the back of the queue.
//
// Fill from a creation callback (or outside any build scope), not from inside a scene
// builder: copies made inside a build scope get their creation callbacks only when the
// scope closes, and a copy hidden by then waits for them until its first hand-out, in the
// middle of a battle. A builder hands its fills to a PoolFiller instead:
//   auto& filler = runtime.CreateObject("Pools").AddComponent<PoolFiller>();
//   filler.fills.push_back([pool, tmpl, parent] { pool->Fill(Runtime::Current(), ...); });
// A builder that may run inside or outside a build scope (a page a test builds on its own)
// hands them over with Add(), which runs the fill at once when the filler was already made.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/HandleRing.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Template.h"

namespace gw {

template <class T>
class TemplatePool : public HandleRing<T> {
  public:
    // Replaces the pool's members with `count` new copies of `prefab` below `parent`, each
    // handed to `prepare` before it joins the queue. A copy without a T is left out (its
    // template's loader reports such content).
    template <class Prepare>
    void Fill(Runtime& runtime, const Template& prefab, int count, Transform* parent,
              Prepare&& prepare) {
        this->Clear();
        this->Reserve(count > 0 ? static_cast<size_t>(count) : 0u);
        for (int i = 0; i < count; ++i) {
            Add(runtime, prefab, parent, prepare);
        }
    }
    void Fill(Runtime& runtime, const Template& prefab, int count, Transform* parent) {
        Fill(runtime, prefab, count, parent, [](T&) {});
    }

    // One more copy at the back of the queue; null when the copy has no T.
    template <class Prepare>
    T* Add(Runtime& runtime, const Template& prefab, Transform* parent, Prepare&& prepare) {
        GameObject& copy = runtime.Instantiate(prefab, parent);
        T* member = copy.GetComponent<T>();
        if (!member) {
            return nullptr;
        }
        prepare(*member);
        this->PushBack(*member);
        return member;
    }

    // The member used longest ago, whatever it is doing; null when the pool is empty.
    T* Take() { return this->TakeFrontToBack(); }

    // The member used longest ago among those `idle` accepts; null when all are in play.
    template <class Idle>
    T* TakeIdle(Idle&& idle) {
        return this->TakeFrontToBackIf(std::forward<Idle>(idle));
    }

    // Calls `f` with every member still there, in storage order.
    template <class F>
    void ForEach(F&& f) const {
        for (const Handle<T>& handle : *this) {
            if (T* member = handle.Get()) {
                f(*member);
            }
        }
    }
};

// Runs a scene builder's pool fills at its own creation, once every object of the scene
// exists and outside the builder's scope, so each member is created, then readied.
class PoolFiller : public Component {
  public:
    std::vector<std::function<void()>> fills;

    void Add(std::function<void()> fill) {
        if (filled_) {
            fill();
        } else {
            fills.push_back(std::move(fill));
        }
    }

    void OnCreate() override {
        filled_ = true;
        for (const std::function<void()>& fill : fills) {
            fill();
        }
        fills.clear();
    }

  private:
    bool filled_ = false;  // the creation callback ran: later fills run as they arrive
};

}  // namespace gw
