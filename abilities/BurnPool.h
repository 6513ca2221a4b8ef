#pragma once
// Burns handed out by an ability's fire (a cocktail's spot, the boots' trail) without a
// heap allocation per enemy. Each enemy that walks into the fire needs a burn of its own
// (the enemy keeps it in its lists until it runs out); the pool makes its burns at
// set-up and hands out one that no enemy holds any more, re-armed as a fresh one. Only
// when every burn of the pool is still on an enemy is a new one made.
//
// Usage:
//   BurnPool<CocktailDebuff> burns;
//   burns.Fill(64);                          // at set-up
//   burns.Take(tickDamage)->Apply(enemy);    // at each contact

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace gw {

template <class T>
class BurnPool {
  public:
    void Fill(int count) {
        burns_.clear();
        burns_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            burns_.push_back(std::make_shared<T>(0));
        }
        next_ = 0;
    }

    // A burn of `tickDamage` as a new one would be: no time run, bound to no enemy.
    std::shared_ptr<T> Take(int32_t tickDamage) {
        for (size_t n = 0; n < burns_.size(); ++n) {
            std::shared_ptr<T>& burn = burns_[next_];
            next_ = next_ + 1 < burns_.size() ? next_ + 1 : 0;
            // Only the pool holds it: no enemy's lists do.
            if (burn.use_count() == 1) {
                burn->myTickDamage = tickDamage;
                burn->elapsed = 0.0f;
                burn->tickElapsed = 0.0f;
                burn->enemy = nullptr;
                return burn;
            }
        }
        return std::make_shared<T>(tickDamage);
    }

    size_t Size() const { return burns_.size(); }

  private:
    std::vector<std::shared_ptr<T>> burns_;
    size_t next_ = 0;
};

}  // namespace gw
