#pragma once
// Predicate: a condition held by value in a small inline buffer, so that waiting on it never
// allocates. Anything trivially copyable and callable as bool() fits: a lambda that captures
// `this` and a few values, or a plain function.

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

class Predicate {
public:
    static constexpr std::size_t kCapacity = 32;

    Predicate() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Predicate> && std::is_invocable_r_v<bool, const F&>)
        Predicate(const F& condition) { // NOLINT: implicit on purpose, so Until{[this] {...}} reads well
        static_assert(std::is_trivially_copyable_v<F>, "a wait condition must be trivially copyable");
        static_assert(sizeof(F) <= kCapacity, "a wait condition may capture at most 32 bytes");
        static_assert(alignof(F) <= alignof(std::max_align_t));
        std::memcpy(storage_, static_cast<const void*>(&condition), sizeof(F));
        call_ = [](const void* self) { return static_cast<bool>((*static_cast<const F*>(self))()); };
    }

    bool operator()() const { return call_ != nullptr && call_(storage_); }
    explicit operator bool() const { return call_ != nullptr; }

private:
    alignas(std::max_align_t) unsigned char storage_[kCapacity] = {};
    bool (*call_)(const void*) = nullptr;
};
