#pragma once
// A module's members (agents, bodies) in one dense array, so a pass over them
// reads memory in order. Each member keeps its own slot, so removal swaps the
// last member into the gap instead of shifting the rest.
#include <cstddef>
#include <vector>

namespace sr {

// Asks the memory for an object a pass will read a few members later.
template <class T>
void prefetchWhole(const T* item) {
    __builtin_prefetch(item);
    __builtin_prefetch(reinterpret_cast<const char*>(item) + sizeof(T) - 1);
}

template <class T, std::size_t T::*Slot>
class DenseList {
public:
    void add(T& item) {
        item.*Slot = items_.size();
        items_.push_back(&item);
    }
    void remove(T& item) {
        T* last = items_.back();
        items_[item.*Slot] = last;
        last->*Slot = item.*Slot;
        items_.pop_back();
    }
    std::size_t size() const { return items_.size(); }
    T* operator[](std::size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

} // namespace sr
