/*
 * Keeps all subscribers in one vector of slots and calls them by index. A member subscription
 * fills object, method and thunk; a callable one fills callback, and its null thunk tells Invoke
 * which kind it has. Removal goes through Kill, which erases at once when no call is running and
 * otherwise only marks the slot, leaving the outermost Invoke to erase it when it ends.
 */
#pragma once
// Signal<Args...>: an ordered multicast callback. Subscribers run in the order they were added.
// A member subscription is removed by naming the same object and method again; a callable one by
// the id that Add returned. Subscribers added while the signal runs wait for the next call;
// subscribers removed while it runs are skipped.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

template <class... Args>
class Signal {
public:
    using SubscriptionId = std::uint64_t;

    template <class T>
    void Add(T& subscriber, void (T::*method)(Args...)) {
        Slot slot;
        slot.id = nextId_++;
        slot.object = &subscriber;
        StoreMethod(slot, method);
        // The lambda captures nothing, so it converts to a plain function pointer; T survives only
        // inside it, which is why the object and method can be stored untyped.
        slot.thunk = [](void* object, const MethodBytes& bytes, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, bytes.data(), sizeof(m));
            (static_cast<T*>(object)->*m)(args...);
        };
        slots_.push_back(std::move(slot));
    }

    template <class T>
    void Remove(T& subscriber, void (T::*method)(Args...)) {
        Slot probe;
        // The method array starts zeroed, so the bytes that a shorter method pointer leaves unused
        // compare equal.
        StoreMethod(probe, method);
        for (Slot& slot : slots_) {
            if (slot.live && slot.object == &subscriber && slot.method == probe.method) {
                Kill(slot);
                // Kill may have erased from slots_, so the loop must not go on. Only the first
                // match goes: a method added twice needs two removals.
                return;
            }
        }
    }

    SubscriptionId Add(std::function<void(Args...)> callback) {
        Slot slot;
        slot.id = nextId_++;
        slot.callback = std::move(callback);
        slots_.push_back(std::move(slot));
        return slots_.back().id;
    }

    void Remove(SubscriptionId id) {
        for (Slot& slot : slots_) {
            if (slot.live && slot.id == id) {
                Kill(slot);
                return;
            }
        }
    }

    void Invoke(Args... args) {
        ++depth_;
        // The count is taken once, so slots appended during this call lie past n; a nested Invoke
        // takes its own count and does reach them.
        for (std::size_t i = 0, n = slots_.size(); i < n; ++i) {
            Slot& slot = slots_[i];
            if (!slot.live) {
                continue;
            }
            if (slot.thunk != nullptr) {
                slot.thunk(slot.object, slot.method, args...);
            } else {
                std::function<void(Args...)> callback = slots_[i].callback; // may move while it runs
                callback(args...);
            }
        }
        // Outer calls still hold indices into slots_, so nothing is erased until the depth is back
        // at 0.
        if (--depth_ == 0 && dead_ > 0) {
            std::erase_if(slots_, [](const Slot& slot) { return !slot.live; });
            dead_ = 0;
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    // Five slots with two killed during a call give 3.
    std::size_t size() const { return slots_.size() - dead_; }
    bool empty() const { return size() == 0; }
    void Clear() {
        for (Slot& slot : slots_) {
            Kill(slot);
        }
        if (depth_ == 0) {
            slots_.clear();
            dead_ = 0;
        }
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Slot {
        SubscriptionId id = 0;
        void* object = nullptr;
        MethodBytes method{};
        void (*thunk)(void*, const MethodBytes&, Args...) = nullptr;
        std::function<void(Args...)> callback;
        bool live = true;
    };

    template <class M>
    static void StoreMethod(Slot& slot, M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes));
        std::memcpy(slot.method.data(), &method, sizeof(M));
    }

    void Kill(Slot& slot) {
        if (!slot.live) {
            return;
        }
        slot.live = false;
        ++dead_;
        if (depth_ == 0) {
            std::erase_if(slots_, [](const Slot& s) { return !s.live; });
            dead_ = 0;
        }
    }

    std::vector<Slot> slots_;
    SubscriptionId nextId_ = 1;
    std::size_t dead_ = 0;
    int depth_ = 0;
};
