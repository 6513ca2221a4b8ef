#pragma once
// A flat list of the components of one type that are enabled, kept by their OnEnable and
// OnDisable, so a renderer reads them each frame without walking the object tree. Sized up
// front: pooled effects coming and going in a battle do not make it grow mid-frame.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gw {

template <class T>
class EnabledList {
  public:
    explicit EnabledList(size_t reserve) { items_.reserve(reserve); }
    const std::vector<T*>& Items() const { return items_; }
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) {
            items_.push_back(item);
        }
    }
    // Order is kept, so effects draw in the order they were enabled frame after frame.
    void Remove(T* item) {
        const auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) {
            items_.erase(it);
        }
    }

  private:
    std::vector<T*> items_;
};

}  // namespace gw
