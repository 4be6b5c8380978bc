#pragma once
// Ref<T>: a live reference that turns empty when its target is destroyed.
// Using an empty Ref raises MissingReference instead of touching freed memory.
// Sixteen bytes: the target and the life it had (entity.h).
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/entity.h"
#include "platform/core/missing_reference.h"

namespace sr {

template <class T>
std::string refTypeName() {
    if constexpr (requires { T::kClassName; }) return T::kClassName;
    else return typeid(T).name();
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : raw_(&target), life_(static_cast<const Entity&>(target).life()) {}
    Ref(T* target) {
        if (target) *this = Ref(*target);
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : raw_(other.tryGet()), life_(other.life()) {}

    T* tryGet() const {
        if (!raw_ || !life_.current() || static_cast<const Entity*>(raw_)->isDestroyed()) return nullptr;
        return raw_;
    }
    T& get() const {
        if (T* t = tryGet()) return *t;
        throw MissingReference(refTypeName<T>());
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    explicit operator bool() const { return tryGet() != nullptr; }
    bool operator==(const Ref& other) const { return tryGet() == other.tryGet(); }

    const Life& life() const { return life_; }
    // Asks the memory for the target, live or not: a pass reads it soon.
    void prefetch() const { __builtin_prefetch(raw_); }

private:
    T* raw_ = nullptr;
    Life life_;
};

// The derived type behind a Ref, or an empty Ref when it is something else.
template <class To, class From>
Ref<To> refCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.tryGet()));
}

} // namespace sr
