#pragma once
// Ref<T>: the only way one scene object refers to another. It is a (slot, generation) handle
// that reads as none once its target is destroyed, so a stale reference can never dangle.
// Copying is free and never allocates.

#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->Handle() : ObjectHandle{}) {}
    Ref(T& target) : handle_(static_cast<const Object&>(target).Handle()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : handle_(other.Handle()) {}

    /// The target, or nullptr when it is none or destroyed.
    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectHandle Handle() const { return handle_; }
    void Reset() { handle_ = {}; }

    /// Two references are equal when they name the same live object or are both none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == nullptr ? other.Get() == nullptr
                                : (handle_ == other.Handle() && other.Get() != nullptr);
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* target) const { return Get() == target; }

private:
    ObjectHandle handle_;
};

/// A checked downcast: none unless the target is a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}
